/*
 * Reads an encoded picture from memory through an SDL stream and converts the resulting surface to
 * RGBA, giving a reason in words when a step fails.
 */
#include "engine/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/sdl/SdlSurfacePixels.h"

bool SdlImageDecoder::decode(const std::vector<std::uint8_t>& bytes, Image& out, std::string& problem) {
    if (bytes.empty()) {
        problem = "the file is empty";
        return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 lets SDL2_image close the stream, on failure too.
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!surface) {
        problem = IMG_GetError();
        return false;
    }
    bool ok = copySurfaceToImage(surface, out);
    if (!ok) problem = "its pixels could not be converted";
    SDL_FreeSurface(surface);
    return ok;
}
