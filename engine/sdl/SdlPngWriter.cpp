#include "engine/sdl/SdlPngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/sdl/SdlRenderBackend.h"

namespace {
// An SDL stream that appends whatever is written to it to a byte vector.
SDL_RWops* openByteSink(std::vector<std::uint8_t>& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    // SDL_AllocRW leaves every call unset; a sink neither reads nor seeks.
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* sink = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const std::uint8_t*>(data);
        sink->insert(sink->end(), from, from + size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}
}  // namespace

bool saveImageAsPng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        logError("No picture to save as \"%s\"", path.c_str());
        return false;
    }
    // The surface only borrows the pixels; IMG_SavePNG_RW does not write to them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()),
                                                              image.width, image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logError("Picture \"%s\" could not be prepared: %s", path.c_str(), SDL_GetError());
        return false;
    }
    // Encoded whole first, then written in one go: a failure leaves no part of a picture.
    std::vector<std::uint8_t> png;
    SDL_RWops* sink = openByteSink(png);
    bool encoded = sink && IMG_SavePNG_RW(surface, sink, 1) == 0;
    SDL_FreeSurface(surface);
    if (!encoded) {
        logError("Picture \"%s\" could not be encoded: %s", path.c_str(), IMG_GetError());
        return false;
    }
    std::string error;
    if (!AtomicFileWriter::write(path, png, error)) {
        logError("Picture \"%s\" could not be written: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool saveLastFrameAsPng(const SdlRenderBackend& backend, const std::string& path) {
    Image frame;
    if (!backend.readLastFrame(frame)) {
        logError("No finished frame to save as \"%s\"", path.c_str());
        return false;
    }
    return saveImageAsPng(frame, path);
}
