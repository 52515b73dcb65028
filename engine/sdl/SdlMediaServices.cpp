#include "engine/sdl/SdlMediaServices.h"

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/render/ImageDecoder.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlImageDecoder.h"

void installSdlMediaServices() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    ImageDecoder::setInstance(std::make_unique<SdlImageDecoder>());
    AudioEngine::getInstance().setBackend(createSdlAudioBackend());
}
