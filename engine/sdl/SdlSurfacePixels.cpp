#include "engine/sdl/SdlSurfacePixels.h"

#include <SDL.h>

#include "engine/base/Log.h"

bool copySurfaceToImage(SDL_Surface* surface, Image& out) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return false;
    // SDL_ConvertPixels knows no palette and no colour key (a PNG's palette
    // and tRNS, as SDL2_image reads them); a surface conversion knows both.
    if (SDL_ISPIXELFORMAT_INDEXED(surface->format->format) || SDL_HasColorKey(surface)) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (!rgba) {
            logError("Pixels could not be converted: %s", SDL_GetError());
            return false;
        }
        bool copied = copySurfaceToImage(rgba, out);
        SDL_FreeSurface(rgba);
        return copied;
    }
    out.width = surface->w;
    out.height = surface->h;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, out.pixels.data(), out.width * 4) != 0) {
        logError("Pixels could not be converted: %s", SDL_GetError());
        return false;
    }
    return true;
}
