#include "engine/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/sdl/SdlSurfacePixels.h"

// The fast decoder has had its try off the frame thread already; what comes
// here is what it declined.
bool SdlImageDecoder::decode(const std::vector<std::uint8_t>& bytes, Image& out, std::string& problem) {
    if (bytes.empty()) {
        problem = "the file is empty";
        return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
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

bool SdlImageDecoder::decodeOffFrameThread(const std::vector<std::uint8_t>& bytes, Image& out) {
    return png_.decodeOffFrameThread(bytes, out);
}
