/*
 * Puts the shared state that the shell tests work on into a known condition and takes it down
 * again: the settings directory, the progress record, the sprite frames and the host's two
 * analytics methods. What a page reports travels through the bridge into two lists, which the
 * tests compare or clear. A template gives access to the layer on screen by its type.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/io/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "levelplay/UserData.h"
#include "platform/HostBridge.h"
#include "platform/HostClassPaths.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"

// A director with the game's sprite sheets, a fresh progress record kept in
// a temporary directory, and a host that only records the screen views and
// events it is told.
class ShellFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Comes before the record is reset, so that whatever the record stores goes to the
        // temporary directory.
        SettingsStore::getInstance().setDataDirectory(data_.path);
        theUserData.resetData();
        // Follows resetData, so the reset cannot undo it.
        theUserData.setSoundOn(false);
        for (const char* sheet : {"background.plist", "mapitem.plist", "popup.plist"})
            SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        HostBridge& bridge = HostBridge::getInstance();
        bridge.removeAllMethods();
        bridge.registerMethod(HostClassPaths::APP_ACTIVITY, "trackView", "(Ljava/lang/String;)V",
                              [this](const HostArguments& args) {
                                  views.push_back(args.at(0).text);
                                  return HostValue();
                              });
        bridge.registerMethod(HostClassPaths::APP_ACTIVITY, "trackEvent",
                              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                              [this](const HostArguments& args) {
                                  // Joins the four arguments into one text, such as
                                  // "MapScene|ChooseLevel|Level 1|0", so that an event can be
                                  // compared in one go. A missing argument makes at() throw.
                                  events.push_back(args.at(0).text + "|" + args.at(1).text + "|" + args.at(2).text +
                                                   "|" + std::to_string(args.at(3).number));
                                  return HostValue();
                              });
    }

    void TearDown() override {
        // The callables capture this and must not outlive the fixture.
        HostBridge::getInstance().removeAllMethods();
        EngineFixture::TearDown();
        // data_ is destroyed after TearDown, so the store lets go of the path before the directory
        // goes.
        SettingsStore::getInstance().setDataDirectory("");
    }

    // The layer the running scene holds, once any transition has finished.
    template <class T>
    T* runningLayer() const {
        Scene* scene = director().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        // A layer of another type gives null, just like a missing scene or an empty one, so
        // callers check the result before they use it.
        return dynamic_cast<T*>(scene->getChildren().front());
    }

    std::vector<std::string> views;
    std::vector<std::string> events;

private:
    TemporaryDirectory data_;
};
