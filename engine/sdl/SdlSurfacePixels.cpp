/*
 * Moves pixels between SDL surfaces and the engine's Image, whose rows are packed RGBA with four
 * bytes per pixel. One function converts a surface of another format into an Image, and the other
 * wraps an Image in a temporary surface for SDL2_image to write.
 */
#include "engine/sdl/SdlSurfacePixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

bool copySurfaceToImage(SDL_Surface* surface, Image& out) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return false;
    out.width = surface->w;
    out.height = surface->h;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    // Surface rows may be padded, so reading steps by the surface's pitch while writing steps by
    // width * 4. The image is already resized by now, so after a failure its content must not be
    // used.
    if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, out.pixels.data(), out.width * 4) != 0) {
        logError("Pixels could not be converted: %s", SDL_GetError());
        return false;
    }
    return true;
}

bool saveImageAsPng(const Image& image, const std::string& path) {
    // SDL gets only a pointer and a size, so a buffer too short for the size would be read past
    // its end. A 3x2 image needs 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        logError("No picture to save as \"%s\"", path.c_str());
        return false;
    }
    // The surface only borrows the pixels; IMG_SavePNG does not write to them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()),
                                                              image.width, image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logError("Picture \"%s\" could not be prepared: %s", path.c_str(), SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) logError("Picture \"%s\" could not be written: %s", path.c_str(), IMG_GetError());
    // Frees the surface only; the borrowed pixels stay with the image.
    SDL_FreeSurface(surface);
    return ok;
}
