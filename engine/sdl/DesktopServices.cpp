/*
 * Hands the engine its SDL media services and font rasteriser, behind a static flag that only the
 * first call passes.
 */
#include "engine/sdl/DesktopServices.h"

#include <memory>

#include "engine/render/FontRasterizer.h"
#include "engine/sdl/SdlFontRasterizer.h"
#include "engine/sdl/SdlMediaServices.h"

void installDesktopServices() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    installSdlMediaServices();
    FontRasterizer::setInstance(std::make_unique<SdlFontRasterizer>());
}
