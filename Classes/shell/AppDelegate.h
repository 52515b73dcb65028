#pragma once

#include "engine/base/Application.h"

// The game's application object: start-up and the pause of the frame loop
// while the app is in the background.
class AppDelegate : public Application {
public:
    static constexpr float kDesktopViewWidth = 393;
    static constexpr float kDesktopViewHeight = 700;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Hands the builders of the scenes that live in upper folders (levels,
    // tutorials, map pages) down to the screens below that lead to them.
    static void connectScenes();
    // Every picture named by frame comes from these sheets.
    static void loadSpriteSheets();
};
