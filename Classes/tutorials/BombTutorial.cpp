/*
 * Teaches the player to hold a bomb until it explodes. One cell near the middle is drawn for the
 * bomb, and bombRow and bombColumn then steer the visible tile, the touchable shape and the hand's
 * target. Starting the game sets step to 1; the explosion moves it to 2 and ends the tutorial,
 * while letting go early sends the hand round again.
 */
#include "tutorials/BombTutorial.h"

#include "board/Board.h"
#include "board/ItemType.h"
#include "common/GameAssert.h"
#include "engine/action/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "levelplay/UserData.h"

namespace {
// The hand comes in from the lower left of the bomb.
const Point HAND_START_OFFSET(-70, -70);
const Point TEXT_OFFSET(0, 100);
constexpr float kTextSize = 30;
constexpr int kBlinksPerSecond = 3;
}  // namespace

BombTutorial* BombTutorial::create(int level, const Stage& stage) {
    return initScreen(new BombTutorial(), level, stage);
}

void BombTutorial::fillTypes() {
    fillBoard();
    bombRow = drawNearMiddle(kRows);
    bombColumn = drawNearMiddle(kColumns);
    // Set after fillBoard(), so that the bomb replaces the type its cell was given there.
    setInitType(bombRow, bombColumn, &ItemType::BOMB);
}

void BombTutorial::showTiles() { showTile(bombRow, bombColumn); }

Shape* BombTutorial::getBeganShape() const { return getShape(bombRow, bombColumn); }

// Move-out is off: sliding off the bomb lets it go.
Shape* BombTutorial::getMovedShape(Shape*) const { return getBeganShape(); }

void BombTutorial::onStartGameCallback() { step = 1; }

void BombTutorial::onPlayTutorial() {
    Point bomb = getCellCentre(bombRow, bombColumn);
    Point start = bomb + HAND_START_OFFSET;
    // Dividing distance by speed keeps the hand's pace the same if the offset changes; here the
    // path is about 99 units long. The callback copies `bomb`, a local that is gone by the time
    // the hand arrives.
    getHand()->runAction(Sequence::create({Place::create(start), FadeIn::create(kHandFade),
                                           MoveTo::create(bomb.distance(start) / kHandSpeed, bomb),
                                           CallFunc::create([this, bomb] {
                                               // The hand's run can be repeated, but the text from
                                               // the first run is still there and is kept.
                                               if (!textLabel) createText(bomb);
                                           })}));
}

void BombTutorial::createText(const Point& position) {
    // A second label would be left blinking over the board for good.
    if (!checkAssert(!textLabel, "E9898789891", GAME_SOURCE("BombTutorial"), "createText", 76)) return;
    Label* label = Label::createWithTTF("TAP AND HOLD", "fonts/Marker Felt.ttf", kTextSize, Size::kZero,
                                        TextHAlignment::Left, TextVAlignment::Top);
    label->setTextColor(Color4B(255, 255, 255, 255));
    label->enableOutline(Color4B(222, 222, 222, 222), 3);
    label->setPosition(position + TEXT_OFFSET);
    addChild(label, kTextZ);
    textLabel = label;
    // Three blinks in each second, repeated until the label is removed.
    textLabel->runAction(RepeatForever::create(Blink::create(1, kBlinksPerSecond)));
}

void BombTutorial::onBombReleased() {
    Tutorial::onBombReleased();
    if (isPlayedTutorial()) return;
    restartHand();
}

void BombTutorial::onBombWillExplode() {
    Tutorial::onBombWillExplode();
    // The step test lets this run once only, and not before the game has started.
    if (isPlayedTutorial() || step != 1) return;
    theUserData.setPlayedBombTutorial(true);
    step = 2;
    if (textLabel) textLabel->removeFromParentAndCleanup(true);
    // Cleared because the label has just been removed and the pointer must not be used again.
    textLabel = nullptr;
    onFinishedTutorial();
}
