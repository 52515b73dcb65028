#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/io/SettingsStore.h"
#include "levelplay/UserData.h"
#include "platform/DesktopHost.h"
#include "platform/HostBridge.h"
#include "platform/HostClassPaths.h"
#include "support/AnalyticsLines.h"
#include "support/EngineFixture.h"
#include "support/Finger.h"
#include "support/GameContent.h"
#include "support/NodeSearch.h"
#include "support/RecordedAudio.h"
#include "support/Tap.h"
#include "support/TemporaryDirectory.h"

// The real game as start-up leaves it: every sprite sheet, the shared
// skeletons, decoded pictures and fonts; a fresh progress record in a
// temporary settings store; the desktop host, whose analytics lines the test
// reads back; and a silent audio backend whose record the test reads.
class ShellFixture : public EngineFixture {
protected:
    void SetUp() override {
        installDecoders(Fonts::Drawn);
        EngineFixture::SetUp();
        SettingsStore::getInstance().setDataDirectory(data_.path);
        theUserData = UserData();
        theUserData.setSoundOn(false);
        audio_ = std::make_unique<RecordedAudio>();
        loadGameContent();
        HostBridge::getInstance().removeAllMethods();
        DesktopHost::registerMethods();
        AutoreleasePool::getInstance().drain();
    }

    void TearDown() override {
        HostBridge::getInstance().removeAllMethods();
        EngineFixture::TearDown();
        audio_.reset();
        SettingsStore::getInstance().setDataDirectory("");
    }

    template <class T>
    T* show(Scene* (*createScene)()) {
        director().runWithScene(createScene());
        step();
        return settledLayer<T>();
    }

    // Screen views and events ("category|action|label|value") in the order the host got them.
    std::vector<std::string> views() const {
        return readAnalytics(DesktopHost::getAnalyticsPath(), AnalyticsKind::Views);
    }
    std::vector<std::string> events() const {
        return readAnalytics(DesktopHost::getAnalyticsPath(), AnalyticsKind::Events);
    }
    void clearAnalytics() const { std::filesystem::remove(DesktopHost::getAnalyticsPath()); }

    // Content names ("sounds/effect2.ogg") of the effects played so far.
    std::vector<std::string> effects() const { return audio_->contentNames(AudioCall::Kind::PlayEffect); }
    std::vector<std::string> music() const { return audio_->contentNames(AudioCall::Kind::PlayMusic); }
    void clearSounds() const { audio_->clearCalls(); }

private:
    TemporaryDirectory data_;
    std::unique_ptr<RecordedAudio> audio_;
};
