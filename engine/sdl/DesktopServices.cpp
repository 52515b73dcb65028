/*
 * Plugs the SDL picture decoder, font rasteriser and sound backend into the engine's shared
 * instances, with a static flag that makes later calls return at once.
 */
#include "engine/sdl/DesktopServices.h"

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/ImageDecoder.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlFontRasterizer.h"
#include "engine/sdl/SdlImageDecoder.h"

void installDesktopServices() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    ImageDecoder::setInstance(std::make_unique<SdlImageDecoder>());
    FontRasterizer::setInstance(std::make_unique<SdlFontRasterizer>());
    AudioEngine::getInstance().setBackend(createSdlAudioBackend());
}
