#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/Stage.h"
#include "controls/PopupButton.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "levelplay/MainGameScene.h"
#include "levelplay/UserData.h"
#include "platform/HostBridge.h"
#include "platform/HostClassPaths.h"
#include "support/EngineFixture.h"
#include "support/GameContent.h"
#include "support/NodeSearch.h"
#include "support/RecordedAudio.h"
#include "support/Tap.h"
#include "support/TemporaryDirectory.h"

// Real play screens run as the director's scene, with the game's sheets, a
// fresh progress record (tutorials already played), a silent audio backend
// that records what it is asked to play and a host that records screen views.
class PanelFixture : public EngineFixture {
protected:
    static constexpr int kSecond = 60;

    void SetUp() override {
        EngineFixture::SetUp();
        installDecoders(Fonts::NotDrawn);
        SettingsStore::getInstance().setDataDirectory(data.path);
        theUserData.resetData();
        theUserData.setLastLevel(20);
        theUserData.setPlayedHandTutorial(true);
        theUserData.setPlayedKnifeTutorial(true);
        theUserData.setPlayedBombTutorial(true);
        theUserData.setPlayedHourglassTutorial(true);
        for (const char* sheet : {"background.plist", "maingameitem.plist", "popup.plist", "mapitem.plist"})
            SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        AppDelegate::connectScenes();
        audio = std::make_unique<RecordedAudio>();
        HostBridge::getInstance().removeAllMethods();
        HostBridge::getInstance().registerMethod(HostClassPaths::kAppActivity, "trackView", "(Ljava/lang/String;)V",
                                                 [this](const HostArguments& args) {
                                                     views.push_back(args.at(0).text);
                                                     return HostValue();
                                                 });
    }

    void TearDown() override {
        HostBridge::getInstance().removeAllMethods();
        EngineFixture::TearDown();
        audio.reset();
        SettingsStore::getInstance().setDataDirectory("");
    }

    // The level's scene as the map would open it, without the fade.
    void open(int level) {
        Scene* created = dynamic_cast<Scene*>(MainGameScene::createScene(level));
        ASSERT_NE(created, nullptr) << level;
        director().replaceScene(created);
        step();
        screen = settledLayer<MainGameScene>();
        ASSERT_NE(screen, nullptr) << level;
        ASSERT_TRUE(Stage::loadStage(stage, ("stages/stage" + std::to_string(level) + ".plist").c_str()));
    }
    // A score that earns exactly this many stars on the open level (0: a loss).
    int scoreWith(int stars) const {
        const int targets[] = {stage.getTarget() - 1, stage.getTarget(), stage.getTarget2(), stage.getTarget3()};
        return targets[stars];
    }
    // Opens the level and taps the start panel's play button.
    void start(int level) {
        open(level);
        ASSERT_NE(screen->getStartPanel(), nullptr);
        tap(screen->getStartPanel()->getPlayButton());
        step();
    }
    // Plays to the end with the given score: won at or above the first target.
    void finish(int score) {
        screen->setScore(score);
        if (!screen->isEnding()) screen->onTimeOut();
        step(2 * kSecond);
    }

    static bool contains(const std::vector<std::string>& list, const std::string& item) {
        for (const std::string& entry : list)
            if (entry == item) return true;
        return false;
    }

    // The content names of the sounds played, in order: "effect sounds/x.ogg", "music sounds/y.mp3".
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const AudioCall& call : audio->backend->calls()) {
            if (call.kind != AudioCall::Kind::PlayEffect && call.kind != AudioCall::Kind::PlayMusic) continue;
            names.push_back((call.kind == AudioCall::Kind::PlayEffect ? "effect " : "music ") +
                            RecordedAudio::contentName(call.path));
        }
        return names;
    }
    std::string lastPlayed() const {
        std::vector<std::string> names = played();
        return names.empty() ? std::string() : names.back();
    }
    bool playedMusic(const std::string& file, bool loop) const {
        for (const AudioCall& call : audio->backend->calls())
            if (call.kind == AudioCall::Kind::PlayMusic && call.path.size() >= file.size() &&
                call.path.compare(call.path.size() - file.size(), file.size(), file) == 0)
                return call.loop == loop;
        return false;
    }

    // What a skeleton node plays on track 0, and whether it loops: "Win, looping".
    static std::string playing(const SceneNode* node) {
        auto* skeleton = dynamic_cast<const SkeletonAnimation*>(node);
        const TrackEntry* entry = skeleton ? skeleton->getCurrent(0) : nullptr;
        if (!entry) return "nothing";
        return entry->getAnimationName() + (entry->getLoop() ? ", looping" : ", once");
    }

    TemporaryDirectory data;
    std::unique_ptr<RecordedAudio> audio;
    std::vector<std::string> views;
    MainGameScene* screen = nullptr;
    Stage stage;
};
