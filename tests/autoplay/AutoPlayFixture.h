#pragma once

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/EngineObject.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/ImageDecoder.h"
#include "engine/sdl/SdlFontRasterizer.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "levelplay/UserData.h"
#include "platform/DesktopHost.h"
#include "platform/HostBridge.h"
#include "shell/AppDelegate.h"
#include "shell/ResourceManager.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"

// The game as start-up leaves it for the bot: pictures, sprite sheets and
// the shared skeletons loaded, silence, and a fresh progress record in a
// temporary settings store.
class AutoPlayFixture : public EngineFixture {
protected:
    void SetUp() override {
        static bool decoders = false;
        if (!decoders) {
            decoders = true;
            ImageDecoder::setInstance(std::make_unique<SdlImageDecoder>());
            FontRasterizer::setInstance(std::make_unique<SdlFontRasterizer>());
        }
        EngineFixture::SetUp();
        SettingsStore::getInstance().setDataDirectory(data.path);
        theUserData = UserData();
        AudioEngine::getInstance().setBackend(std::make_unique<NullAudioBackend>());
        // Once per program, as in the game: the data lives until the end.
        if (!g_pGameNameData) ResourceManager::LoadResources();
        AppDelegate::loadSpriteSheets();
        DesktopHost::registerMethods();
        AutoreleasePool::getInstance().drain();
    }

    void TearDown() override {
        HostBridge::getInstance().removeAllMethods();
        EngineFixture::TearDown();
        AudioEngine::getInstance().setBackend(nullptr);
        SettingsStore::getInstance().setDataDirectory("");
    }

    TemporaryDirectory data;
};
