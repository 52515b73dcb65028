#pragma once

#include <memory>

#include "engine/base/EngineObject.h"
#include "engine/io/SettingsStore.h"
#include "levelplay/UserData.h"
#include "platform/DesktopHost.h"
#include "platform/HostBridge.h"
#include "support/EngineFixture.h"
#include "support/GameContent.h"
#include "support/RecordedAudio.h"
#include "support/TemporaryDirectory.h"

// The game as start-up leaves it for the bot: pictures, sprite sheets and
// the shared skeletons loaded, silence, and a fresh progress record in a
// temporary settings store.
class AutoPlayFixture : public EngineFixture {
protected:
    void SetUp() override {
        installDecoders(Fonts::Drawn);
        EngineFixture::SetUp();
        SettingsStore::getInstance().setDataDirectory(data.path);
        theUserData = UserData();
        silence = std::make_unique<RecordedAudio>();
        loadGameContent();
        DesktopHost::registerMethods();
        AutoreleasePool::getInstance().drain();
    }

    void TearDown() override {
        HostBridge::getInstance().removeAllMethods();
        EngineFixture::TearDown();
        silence.reset();
        SettingsStore::getInstance().setDataDirectory("");
    }

    TemporaryDirectory data;
    std::unique_ptr<RecordedAudio> silence;
};
