/*
 * Draws a level button in one of two looks and animates its press. init stores level and star
 * first, then decorate builds the sprites from them; a negative star stops after the closed fruit.
 * Press feedback follows the same split: an unlocked item scales its number, a locked one shifts
 * its fruit.
 */
#include "shell/MapItem.h"

#include "common/StringHelper.h"
#include "engine/action/MoveActions.h"
#include "engine/action/ScaleActions.h"
#include "engine/base/CreateAutoreleased.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

namespace {
const Point FRUIT_REST(53, 49);
const Point FRUIT_PRESSED(53, 54);
constexpr float kStarY = -3;

Sprite* digit(int value) { return Sprite::createWithSpriteFrameName(getString("number-%d.png", value)); }

// A press and its release take over from each other where they stand.
void runInPlaceOf(SceneNode* node, int replacedTag, Action* action, int tag) {
    // Stops the opposite animation before starting the new one, so the two never pull on the node
    // together. The tag set below is what lets the next call find and stop this one.
    node->stopActionByTag(replacedTag);
    Action* running = node->runAction(action);
    if (running) running->setTag(tag);
}
}  // namespace

MapItem* MapItem::create(int level, int star, const ButtonCallback& callback) {
    return createAutoreleased<MapItem>([&](MapItem& item) { return item.init(level, star, callback); });
}

bool MapItem::init(int level, int star, const ButtonCallback& callback) {
    if (!BaseButton::init(callback)) return false;
    this->level = level;
    this->star = star;
    // The level doubles as the action id, so the button's callback receives the level number
    // directly.
    setActionID(level);
    decorate();
    // The size comes from the fruit sprite, so this has to follow decorate.
    if (fruit_) setContentSize(fruit_->getContentSize());
    return true;
}

void MapItem::decorate() {
    fruit_ = Sprite::createWithSpriteFrameName("TraiDuaNguyen.png");
    if (!fruit_) return;
    fruit_->setPosition(FRUIT_REST);
    addChild(fruit_);
    if (!isUnlocked()) return;

    Sprite* inner = Sprite::createWithSpriteFrameName("RuotTraiDua.png");
    if (inner) {
        inner->setPosition(58, 48);
        fruit_->addChild(inner);
        number_ = createNumber(level);
        if (number_) {
            number_->setPosition(33, 30);
            inner->addChild(number_);
        }
    }

    Sprite* stars[3] = {};
    for (int k = 1; k <= 3; ++k) {
        // With star at 2, the first two take NgoiSaoVang.png and the third NgoiSaoDen.png. The
        // name is stored even if its sprite cannot be made.
        starFrames_[k - 1] = star >= k ? "NgoiSaoVang.png" : "NgoiSaoDen.png";
        stars[k - 1] = Sprite::createWithSpriteFrameName(starFrames_[k - 1]);
    }
    const float w1 = stars[0] ? stars[0]->getContentSize().width : 0;
    const float w3 = stars[2] ? stars[2]->getContentSize().width : 0;
    // The outer stars stand one star width from the middle, less an overlap of 2. Stars 30 wide
    // land at 28, 56 and 84.
    const float xs[3] = {56 - w1 + 2, 56, 56 + w3 - 2};
    for (int k = 0; k < 3; ++k) {
        if (!stars[k]) continue;
        stars[k]->setPosition(xs[k], kStarY);
        addChild(stars[k]);
    }
}

SceneNode* MapItem::createNumber(int level) {
    if (level < 10) return digit(level);
    SceneNode* node = SceneNode::create();
    if (!node) return nullptr;
    if (level < 100) {
        Sprite* tens = digit(level / 10);
        Sprite* units = digit(level % 10);
        if (tens) {
            // The tens digit ends and the units digit begins at the node's origin, so 47 shows its
            // 4 to the left and its 7 to the right.
            tens->setAnchorPoint(Point(1, 0.5f));
            node->addChild(tens);
        }
        if (units) {
            units->setAnchorPoint(Point(0, 0.5f));
            node->addChild(units);
        }
        return node;
    }
    const int digits[3] = {1, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (Sprite* d = digit(digits[i])) {
            d->setPosition(-10.0f + 10.0f * i, 0);
            node->addChild(d);
        }
    }
    return node;
}

void MapItem::setSpriteFrame(const std::string& frameName) {
    if (!fruit_) return;
    // An unknown frame name leaves the present picture in place.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName))
        fruit_->setSpriteFrame(frame);
}

void MapItem::onSelected() {
    if (isUnlocked()) {
        if (number_) runInPlaceOf(number_, kReleaseActionTag, ScaleTo::create(0.1f, 1.2f), kPressActionTag);
    } else if (fruit_) {
        // A locked fruit rises from y 49 to 54 while pressed; the release takes it back in half
        // the time.
        runInPlaceOf(fruit_, kReleaseActionTag, MoveTo::create(0.1f, FRUIT_PRESSED), kPressActionTag);
    }
}

void MapItem::onUnselected() {
    if (isUnlocked()) {
        if (number_) runInPlaceOf(number_, kPressActionTag, ScaleTo::create(0.1f, 1.0f), kReleaseActionTag);
    } else if (fruit_) {
        runInPlaceOf(fruit_, kPressActionTag, MoveTo::create(0.05f, FRUIT_REST), kReleaseActionTag);
    }
}
