#pragma once

#include <memory>

#include "engine/io/SettingsStore.h"
#include "engine/render/CountingRenderBackend.h"
#include "engine/scene/Director.h"
#include "levelplay/UserData.h"
#include "resources/DesignResolution.h"
#include "support/GameContent.h"
#include "support/LogCapture.h"
#include "support/TemporaryDirectory.h"

// A clean director over a counting backend for a screen of the given size,
// with the design resolution start-up picks for it, the real pictures,
// fonts and skeletons, and a fresh progress record. Lives as long as a test.
class RealContent {
public:
    explicit RealContent(const Size& frame) {
        installDecoders(Fonts::Drawn);
        Director& d = Director::getInstance();
        d.reset();
        d.setRenderBackend(std::make_unique<CountingRenderBackend>());
        d.setFrameSize(frame);
        l_bDesignForTablets = false;
        DesignResolution::apply();
        SettingsStore::getInstance().setDataDirectory(data_.path);
        theUserData = UserData();
        theUserData.resetData();
        theUserData.setSoundOn(false);
        loadGameContent();
    }
    ~RealContent() {
        Director::getInstance().reset();
        l_bDesignForTablets = false;
        SettingsStore::getInstance().setDataDirectory("");
    }
    RealContent(const RealContent&) = delete;
    RealContent& operator=(const RealContent&) = delete;

private:
    TemporaryDirectory data_;
    // Keeps the screens' chatter about the absent host out of the output.
    LogCapture log_;
};
