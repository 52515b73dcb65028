#include "engine/sdl/DesktopServices.h"

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/ImageDecoder.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlFontRasterizer.h"
#if PELLORY_HAVE_LIBDEFLATE
#include "engine/render/PngDecoder.h"
#else
#include "engine/sdl/SdlImageDecoder.h"
#endif

std::unique_ptr<ImageDecoder> createPictureDecoder() {
#if PELLORY_HAVE_LIBDEFLATE
    return std::make_unique<PngDecoder>();
#else
    return std::make_unique<SdlImageDecoder>();
#endif
}

void installDesktopServices() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    ImageDecoder::setInstance(createPictureDecoder());
    FontRasterizer::setInstance(std::make_unique<SdlFontRasterizer>());
    AudioEngine::getInstance().setBackend(createSdlAudioBackend());
}
