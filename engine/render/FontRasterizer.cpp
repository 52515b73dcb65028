/*
 * Owns the installed rasterizer in a function-local static; getInstance() gives null until one is
 * set, and setting another deletes the previous one.
 */
#include "engine/render/FontRasterizer.h"

namespace {
std::unique_ptr<FontRasterizer>& instance() {
    static std::unique_ptr<FontRasterizer> rasterizer;
    return rasterizer;
}
}  // namespace

FontRasterizer* FontRasterizer::getInstance() { return instance().get(); }

void FontRasterizer::setInstance(std::unique_ptr<FontRasterizer> rasterizer) { instance() = std::move(rasterizer); }
