/*
 * Puts the veil, the start, pause and end panels and the glass on the screen layer and takes them
 * off again. build must run first, because fadeVeil uses the veil without a check. The start and
 * pause panels are kept by pointer, while the end panels and the glass are looked up on the layer
 * by name or tag, so the layer itself is the record of whether they are up.
 */
#include "levelplay/PlayScreenPanels.h"

#include <cstdint>

#include "board/Stage.h"
#include "common/RectangleNode.h"
#include "engine/action/FadeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "levelplay/Glass.h"
#include "levelplay/LoseGameLayer.h"
#include "levelplay/PauseGameLayer.h"
#include "levelplay/StartGameTarget.h"
#include "levelplay/WinGameLayer.h"

namespace {
// One above the glass, so the glass covers the board but not the panels.
constexpr int kPanelZ = 6;
constexpr int kGlassZ = 5;
constexpr int kVeiled = 200;
// The end panels go by their class names, so that a replay can find the
// last run's panel and take it away.
const char* const kWinPanel = "WinGameLayer";
const char* const kLosePanel = "LoseGameLayer";
}  // namespace

PlayScreenPanels::PlayScreenPanels(Layer& screen) : screen_(screen) {}

void PlayScreenPanels::build(IStartGameTargetListener* starter, const Stage& stage) {
    Size visible = Director::getInstance().getVisibleSize();
    dimmer = RectangleNode::create(true);
    dimmer->setColor(Color3B::kBlack);
    // Centred and 200 larger each way, so it reaches 100 past every edge of the visible area.
    dimmer->setContentSize(Size(visible.width + 200, visible.height + 200));
    dimmer->setAnchorPoint(Point(0.5f, 0.5f));
    dimmer->setPosition(visible.width / 2, visible.height / 2);
    dimmer->setOpacity(kVeiled);
    // The veil has the same z as the panels and must be added before them to lie underneath.
    screen_.addChild(dimmer, kPanelZ);

    startPanel = StartGameTarget::create();
    startPanel->construct(starter, stage.getTarget(), stage.getTime(), stage.getActionCount());
    screen_.addChild(startPanel, kPanelZ);
    pausePanel = PauseGameLayer::create();
    pausePanel->construct();
    screen_.addChild(pausePanel, kPanelZ);
    pausePanel->setVisible(false);
}

void PlayScreenPanels::removeStartPanel() {
    if (!startPanel) return;
    startPanel->removeFromParentAndCleanup(true);
    // Cleared so that getStartPanel reports null and a second call does nothing.
    startPanel = nullptr;
}

void PlayScreenPanels::showWinPanel(IEndGameListener* listener, int score, int stars) {
    WinGameLayer* panel = WinGameLayer::create();
    panel->construct(listener, score, stars);
    panel->setName(kWinPanel);
    screen_.addChild(panel, kPanelZ);
}

void PlayScreenPanels::showLosePanel(IEndGameListener* listener, int score) {
    LoseGameLayer* panel = LoseGameLayer::create();
    panel->construct(listener, score);
    panel->setName(kLosePanel);
    screen_.addChild(panel, kPanelZ);
}

void PlayScreenPanels::removeEndPanels() {
    for (const char* name : {kWinPanel, kLosePanel})
        while (SceneNode* panel = screen_.getChildByName(name)) panel->removeFromParentAndCleanup(true);
}

void PlayScreenPanels::fadeVeil(float duration, int opacity) {
    // Ends a fade still running, which would otherwise go on changing the opacity against the new
    // one.
    dimmer->stopAllActions();
    dimmer->runAction(FadeTo::create(duration, static_cast<std::uint8_t>(opacity)));
}

// Holds at most one glass, so repeated calls with true are undone by a single false.
void PlayScreenPanels::setGlass(bool blocking) {
    if (!blocking) {
        screen_.removeChildByTag(kGlassTag);
    } else if (!screen_.getChildByTag(kGlassTag)) {
        Glass* glass = Glass::create();
        glass->setContentSize(Director::getInstance().getVisibleSize());
        screen_.addChild(glass, kGlassZ, kGlassTag);
    }
}
