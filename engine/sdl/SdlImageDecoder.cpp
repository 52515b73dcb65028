#include "engine/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/sdl/SdlSurfacePixels.h"

bool SdlImageDecoder::decode(const std::vector<std::uint8_t>& bytes, Image& out) {
    if (bytes.empty()) return false;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return false;
    SDL_Surface* surface = IMG_Load_RW(stream, 1);
    if (!surface) {
        logError("Picture could not be decoded: %s", IMG_GetError());
        return false;
    }
    bool ok = copySurfaceToImage(surface, out);
    SDL_FreeSurface(surface);
    return ok;
}
