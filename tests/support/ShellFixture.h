#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controls/AbstractButton.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/EngineObject.h"
#include "engine/input/Touch.h"
#include "engine/io/Json.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/ImageDecoder.h"
#include "engine/sdl/SdlFontRasterizer.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "levelplay/UserData.h"
#include "platform/DesktopHost.h"
#include "platform/HostBridge.h"
#include "platform/HostClassPaths.h"
#include "shell/AppDelegate.h"
#include "shell/ResourceManager.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"

// One finger on the screen, in world coordinates.
class Finger {
public:
    explicit Finger(const Point& at) : touch_(new Touch(0, at)) {
        Director::getInstance().dispatchTouch(InputEvent::TouchPhase::Began, touch_);
    }
    ~Finger() {
        lift();
        touch_->release();
    }
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    void moveTo(const Point& to) {
        touch_->moveTo(to);
        Director::getInstance().dispatchTouch(InputEvent::TouchPhase::Moved, touch_);
    }
    void lift() {
        if (lifted_) return;
        lifted_ = true;
        Director::getInstance().dispatchTouch(InputEvent::TouchPhase::Ended, touch_);
    }

private:
    Touch* touch_;
    bool lifted_ = false;
};

// The real game as start-up leaves it: every sprite sheet, the shared
// skeletons, decoded pictures and fonts; a fresh progress record in a
// temporary settings store; the desktop host, whose analytics lines the test
// reads back; and a silent audio backend whose record the test reads.
class ShellFixture : public EngineFixture {
protected:
    void SetUp() override {
        installPicturesAndText();
        EngineFixture::SetUp();
        SettingsStore::getInstance().setDataDirectory(data_.path);
        theUserData = UserData();
        theUserData.setSoundOn(false);
        auto backend = std::make_unique<NullAudioBackend>();
        audio_ = backend.get();
        AudioEngine::getInstance().setBackend(std::move(backend));
        // Once per run: the data lives until the program ends, as in the game.
        if (!g_pGameNameData) ResourceManager::LoadResources();
        AppDelegate::loadSpriteSheets();
        HostBridge::getInstance().removeAllMethods();
        DesktopHost::registerMethods();
        AutoreleasePool::getInstance().drain();
    }

    void TearDown() override {
        HostBridge::getInstance().removeAllMethods();
        EngineFixture::TearDown();
        AudioEngine::getInstance().setBackend(nullptr);
        SettingsStore::getInstance().setDataDirectory("");
    }

    // The layer the running scene holds, once any transition has finished.
    template <class T>
    T* runningLayer() const {
        Scene* scene = director().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }

    template <class T>
    T* show(Scene* (*createScene)()) {
        director().runWithScene(createScene());
        step();
        return runningLayer<T>();
    }

    // The first button under `root` with that action id, or null.
    static AbstractButton* findButton(SceneNode* root, int actionId) {
        for (SceneNode* child : root->getChildren()) {
            auto* button = dynamic_cast<AbstractButton*>(child);
            if (button && button->getActionID() == actionId) return button;
            if (AbstractButton* found = findButton(child, actionId)) return found;
        }
        return nullptr;
    }

    static Point centreOf(const SceneNode* node) {
        const Size& size = node->getContentSize();
        return node->convertToWorldSpace(Point(size.width / 2, size.height / 2));
    }

    static void tap(const SceneNode* node) { Finger finger(centreOf(node)); }

    // Screen views and events ("category|action|label|value") in the order the host got them.
    std::vector<std::string> views() const { return analytics(true); }
    std::vector<std::string> events() const { return analytics(false); }
    void clearAnalytics() const { std::filesystem::remove(DesktopHost::getAnalyticsPath()); }

    // Content names ("sounds/effect2.ogg") of the effects played so far.
    std::vector<std::string> effects() const { return played(AudioCall::Kind::PlayEffect); }
    std::vector<std::string> music() const { return played(AudioCall::Kind::PlayMusic); }
    void clearSounds() const { audio_->clearCalls(); }

private:
    static void installPicturesAndText() {
        static bool installed = false;
        if (installed) return;
        installed = true;
        ImageDecoder::setInstance(std::make_unique<SdlImageDecoder>());
        FontRasterizer::setInstance(std::make_unique<SdlFontRasterizer>());
    }

    std::vector<std::string> analytics(bool wantViews) const {
        std::vector<std::string> out;
        std::ifstream file(DesktopHost::getAnalyticsPath());
        std::string line;
        while (std::getline(file, line)) {
            Json json;
            std::string error;
            if (!Json::parse(line, json, error)) {
                ADD_FAILURE() << "analytics line \"" << line << "\": " << error;
                continue;
            }
            if (const Json* view = json.find("view")) {
                if (wantViews) out.push_back(view->asString());
            } else if (!wantViews) {
                out.push_back(json.find("category")->asString() + "|" + json.find("action")->asString() + "|" +
                              json.find("label")->asString() + "|" +
                              std::to_string(static_cast<int>(json.find("value")->asNumber())));
            }
        }
        return out;
    }

    std::vector<std::string> played(AudioCall::Kind kind) const {
        std::vector<std::string> out;
        for (const AudioCall& call : audio_->calls()) {
            if (call.kind != kind) continue;
            std::size_t start = call.path.rfind("sounds/");
            out.push_back(start == std::string::npos ? call.path : call.path.substr(start));
        }
        return out;
    }

    TemporaryDirectory data_;
    NullAudioBackend* audio_ = nullptr;
};
