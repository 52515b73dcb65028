/*
 * Owns the installed decoder; getInstance() gives null before setInstance(), and replacing a
 * decoder deletes the old one.
 */
#include "engine/render/ImageDecoder.h"

namespace {
std::unique_ptr<ImageDecoder>& instance() {
    static std::unique_ptr<ImageDecoder> decoder;
    return decoder;
}
}  // namespace

ImageDecoder* ImageDecoder::getInstance() { return instance().get(); }

void ImageDecoder::setInstance(std::unique_ptr<ImageDecoder> decoder) { instance() = std::move(decoder); }
