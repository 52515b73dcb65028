// The yardstick for start-up: a plain SDL2 + SDL_image program, nothing of
// ours, that loads the sprite sheets as a hand-written loader would. Every
// Resources/X.png that has an X.plist is decoded with IMG_Load, made a
// texture of the software renderer and drawn once into an offscreen
// 393 x 700 surface, as `pellory --headless` has no window either.
//
//   bench_plain_decode [RESOURCES_DIR]
//
// bench_startup --pairs runs it beside the program.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path resources = argc > 1 ? argv[1] : PELLORY_RESOURCES_DIR;
    std::vector<fs::path> pictures;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(resources, error)) {
        fs::path picture = entry.path();
        if (picture.extension() != ".plist") continue;
        picture.replace_extension(".png");
        if (fs::exists(picture)) pictures.push_back(picture);
    }
    std::sort(pictures.begin(), pictures.end());
    if (pictures.empty()) {
        std::fprintf(stderr, "bench_plain_decode: no sprite sheet in %s\n", resources.c_str());
        return 1;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 393, 700, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bench_plain_decode: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<SDL_Texture*> textures;
    for (const fs::path& picture : pictures) {
        SDL_Surface* surface = IMG_Load(picture.c_str());
        SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
        SDL_FreeSurface(surface);
        if (!texture) {
            std::fprintf(stderr, "bench_plain_decode: %s: %s\n", picture.c_str(), IMG_GetError());
            return 1;
        }
        textures.push_back(texture);
    }
    SDL_RenderClear(renderer);
    for (SDL_Texture* texture : textures) SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    std::printf("%zu sheets decoded and drawn\n", textures.size());
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return 0;
}
