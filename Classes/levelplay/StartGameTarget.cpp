/*
 * Builds the panel shown before a level and lets its play button start the game. construct lays
 * out the texts, the button and an empty tip label in one container, then has addTips choose the
 * tip for the current level and place its pictures through addIcon. flyIn and flyOut show and hide
 * that container and pause or resume the board with it. construct has to run before these do
 * anything useful, since container and tipLabel are null until then.
 */
#include "levelplay/StartGameTarget.h"

#include "board/Board.h"
#include "common/GameSound.h"
#include "common/RectangleNode.h"
#include "common/StringHelper.h"
#include "controls/PopupButton.h"
#include "engine/base/CreateAutoreleased.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "levelplay/IStartGameTargetListener.h"
#include "levelplay/UserData.h"
#include "resources/ResourceManager.h"

namespace {
constexpr Color3B ORANGE(255, 127, 0);
constexpr float kTipWidth = 460;
constexpr float kIconScale = 0.95f;

struct TipIcon {
    // The shared set is read when the tip is shown: start-up fills it late.
    SkeletonData* const* data;
    float x;
    float y;
};

// iconCount says how many of the two slots hold a picture. An unused slot has a null data pointer,
// which must not be followed.
struct Tip {
    const char* text;
    int iconCount;
    TipIcon icons[2];
};

const Tip kWelcome = {"Welcome to level 1 - link as long as possible", 0, {}};
// The run of spaces leaves room for the picture, whose x and y are offsets from the label's
// position. With the label at (middleX, middleY - 100) the bomb lands at (middleX - 85, middleY -
// 80). Rewording a tip, or changing its font or width, means placing its icons anew.
const Tip kBombKick = {"To kick        is NOT to be always the best", 1, {{&g_pBombData, -85, 20}}};
const Tip kKnifeCut = {"Cutting by        can break a better link. Be smart", 1, {{&g_pKnifeData, -60, 32}}};
const Tip kKnifeOnCrabApple = {
    "You can try to use        \n\nto cut        ", 2, {{&g_pKnifeData, 130, 38}, {&g_pCrabAppleData, 42, -32}}};
const Tip kKnifeOnBomb = {
    "You can try to use        \n\nto cut        ", 2, {{&g_pKnifeData, 130, 38}, {&g_pBombData, 42, -32}}};
const Tip kPeachMultiplies = {"Link with        to get multiple of score", 1, {{&g_pPeachData, -50, 32}}};
const Tip kPeachLongLink = {"Link with        as many as possible", 1, {{&g_pPeachData, -15, 32}}};

const Tip kTimeTips[] = {
    {"Be careful with        ", 1, {{&g_pHourglassData, 105, 5}}},
    {"Use        to break        ", 2, {{&g_pBombData, -63, 5}, {&g_pHourglassData, 120, 5}}},
    {"Get        next by        \n\nto get double of time",
     2,
     {{&g_pPeachData, -58, 42}, {&g_pHourglassData, 110, 42}}},
    {"Increasing time is the key to pass. Good luck...", 0, {}},
};

const Tip kGeneralTips[] = {
    {"Link 4 is better than 2 link 3, so on ..", 0, {}},
    {"Always check out the level requirements", 0, {}},
    {"Try your best to get 3 stars", 0, {}},
    {"More fun with friends by share your score on Facebook", 0, {}},
    {"Think before you give up a level", 0, {}},
};

// The tip a level always shows, or null when it draws one.
const Tip* fixedTip(int level) {
    switch (level) {
        case 0: return &kWelcome;
        case 3: return &kBombKick;
        case 10: return &kKnifeCut;
        case 11: return &kKnifeOnCrabApple;
        case 13: return &kKnifeOnBomb;
        case 15: return &kPeachMultiplies;
        case 17:
        case 19:
        case 28: return &kPeachLongLink;
        default: return nullptr;
    }
}

bool drawsTimeTip(int level) { return level == 31 || level == 32 || level == 35 || level == 38; }
}  // namespace

StartGameTarget* StartGameTarget::create() {
    return createAutoreleased<StartGameTarget>([](StartGameTarget& panel) { return panel.init(); });
}

void StartGameTarget::construct(IStartGameTargetListener* startListener, int target, int time, int moves) {
    listener = startListener;
    Size window = getWindowSize();
    float middleX = window.width / 2;
    float middleY = window.height / 2;
    container = addContainer(this);
    addLevelTitle(65, container, Point(middleX, middleY + 250));
    addLabel(getString("Target: %d", target), kTextFont, 35, ORANGE, container, Point(middleX, middleY + 110));
    // A positive time wins over moves: time 60 shows "Time: 60" whatever moves holds, while time 0
    // with 20 moves shows "Moves: 20".
    addLabel(time > 0 ? getString("Time: %d", time) : getString("Moves: %d", moves), kTextFont, 35, ORANGE, container,
             Point(middleX, middleY + 50));
    playButton = addButton("play.png", kPlayAction, container, Point(middleX, middleY - 250));
    tipLabel = Label::createWithTTF("", kTextFont, 35, Size(kTipWidth, 0), TextHAlignment::Center);
    // Without a label the panel still opens; addTips then returns at once and no tip or icon
    // appears.
    if (tipLabel) {
        tipLabel->setColor(Color3B::kWhite);
        tipLabel->setPosition(middleX, middleY - 100);
        container->addChild(tipLabel);
    }
    blockTouches();
    // Comes last because the icons need both the container and the label's final position.
    addTips(theUserData.getCurrentLevel());
}

void StartGameTarget::addTips(int level) {
    if (!tipLabel) return;
    const Tip* tip = fixedTip(level);
    // The bounds must match the table lengths, 4 time tips and 5 general ones, so change a table
    // and its bound together. Level 31 draws from the first, level 5 from the second.
    if (!tip) tip = drawsTimeTip(level) ? &kTimeTips[randomBelow(4)] : &kGeneralTips[randomBelow(5)];
    tipLabel->setString(tip->text);
    for (int i = 0; i < tip->iconCount; ++i) addIcon(*tip->icons[i].data, Point(tip->icons[i].x, tip->icons[i].y));
}

void StartGameTarget::addIcon(SkeletonData* data, const Point& offset) {
    // Null before the resources are loaded or when this set failed to load; the text then shows a
    // gap where the picture would be.
    if (!data) return;
    SkeletonAnimation* icon = SkeletonAnimation::createWithData(data);
    if (!icon) return;
    icon->setAnimation(0, "Normal", true);
    icon->setScale(kIconScale);
    // The icon is a child of the container, not of the label, so the label's position is added by
    // hand. flyOut hides it along with the rest.
    icon->setPosition(tipLabel->getPosition() + offset);
    container->addChild(icon);
}

void StartGameTarget::flyIn() {
    if (container) container->setVisible(true);
    if (g_pBoard) g_pBoard->setPaused(true);
}

void StartGameTarget::flyOut() {
    if (container) container->setVisible(false);
    if (g_pBoard) g_pBoard->setPaused(false);
}

void StartGameTarget::onActionPerformed(EngineObject*, int actionId) {
    if (actionId != kPlayAction) return;
    // Closing comes first, so the board is no longer paused when the listener hears that the game
    // starts.
    flyOut();
    if (listener) listener->onStartGame();
    GameSound::playEffect(kPlaySound);
}
