/*
 * Chooses the picture decoder at build time and hands it, with the SDL sound backend, to the
 * engine's shared instances.
 */
#include "engine/sdl/SdlMediaServices.h"

#include "engine/audio/AudioEngine.h"
#include "engine/sdl/SdlAudioBackend.h"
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

void installSdlMediaServices() {
    static bool installed = false;
    if (installed) return;
    // Set before installing, so a repeated call returns before replacing the decoder or backend.
    installed = true;
    ImageDecoder::setInstance(createPictureDecoder());
    AudioEngine::getInstance().setBackend(createSdlAudioBackend());
}
