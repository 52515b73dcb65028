#include "autoplay/AutoPlaySession.h"

#include <cstdlib>

#include "autoplay/AutoPlayReport.h"
#include "autoplay/AutoPlayer.h"
#include "board/Stage.h"
#include "engine/base/Log.h"
#include "engine/base/StopRequest.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "levelplay/MainGameScene.h"
#include "levelplay/StartGameTarget.h"
#include "levelplay/UserData.h"

namespace {
// The play screen in a scene made by MainGameScene::createScene (a tutorial
// screen is one too).
MainGameScene* findScreen(SceneNode* scene) {
    for (SceneNode* child : scene->getChildren())
        if (auto* screen = dynamic_cast<MainGameScene*>(child)) return screen;
    return nullptr;
}
}  // namespace

AutoPlaySession::AutoPlaySession(int levelNumber, PlayerStyle playerStyle, IAutoPlayListener* moveListener)
    : level(levelNumber), style(playerStyle), listener(moveListener) {}

bool AutoPlaySession::play(int runs, AutoPlayReport& report) {
    // The bot's quiet and skipped tutorials are its own: the player's record
    // keeps its switches, also when the run is killed.
    theUserData.keepStoredSwitches(true);
    bool played = true;
    for (int run = 0; run < runs && played; ++run) played = playRun(run, report);
    theUserData.keepStoredSwitches(false);
    return played;
}

bool AutoPlaySession::playRun(int run, AutoPlayReport& report) {
    srand48(run);
    // Quiet, and every tutorial counts as played but the hand tutorial on
    // level 1, which every newcomer goes through before playing it; none of
    // it reaches the record.
    theUserData.setPlayedHandTutorial(level != 1);
    theUserData.setPlayedKnifeTutorial(true);
    theUserData.setPlayedBombTutorial(true);
    theUserData.setPlayedHourglassTutorial(true);
    theUserData.setSoundOn(false);

    Director& director = Director::getInstance();
    auto* scene = dynamic_cast<Scene*>(MainGameScene::createScene(level));
    MainGameScene* found = scene ? findScreen(scene) : nullptr;
    if (!found) {
        logError("autoplay: level %d cannot be played", level);
        return false;
    }
    RefPtr<MainGameScene> screen(found);
    director.replaceScene(scene);
    director.step(kFrameDt);
    // The start panel's play button: the panel lets the board go and starts play.
    StartGameTarget* panel = screen->getStartPanel();
    if (!panel) {
        logError("autoplay: level %d shows no start panel", level);
        return false;
    }
    panel->onActionPerformed(nullptr, StartGameTarget::kPlayAction);

    const Stage& stage = screen->getStage();
    AutoPlayer player(screen.get(), style, listener);
    AutoPlayReport::Run result;
    float played = 0;
    const int frameLimit = static_cast<int>(kRunLimitSeconds / kFrameDt);
    for (int frame = 0; frame < frameLimit; ++frame) {
        if (StopRequest::isRequested()) return false;
        // The level is decided once the screen stops its own step.
        if (!screen->isUpdateScheduled()) break;
        if (player.getIdleSeconds() >= kStuckSeconds) {
            result.stuck = true;
            break;
        }
        if (!screen->isPaused() && !screen->isEnding()) played += kFrameDt;
        player.update(kFrameDt);
        director.step(kFrameDt);
    }
    result.score = screen->getScore();
    // A stuck board on a timed level waits for the clock, which then decides
    // by the score; on a level played by moves it never ends, a loss.
    result.won = result.score >= stage.getTarget() && !(result.stuck && !screen->isTimeMode());
    result.stars = result.won ? stage.getNumberOfStars(result.score) : 0;
    result.used = screen->isTimeMode() ? played : static_cast<float>(stage.getActionCount() - screen->getCurrentMove());
    report.addRun(result);
    return true;
}
