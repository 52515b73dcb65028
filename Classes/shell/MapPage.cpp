/*
 * Builds one page of the level map from a Layout and moves the player on from it. The page number
 * decides the form: from 0 up, the grid holds level buttons and two arrows; at -1 it holds plain
 * fruits under a dark shade, with a notice and a back arrow. Button presses arrive in
 * onActionPerformed() as a single id, meaning either an arrow or a level number. Arrows and the
 * back key leave through go(), while an unlocked level leaves through openLevel().
 */
#include "shell/MapPage.h"

#include "common/GameSound.h"
#include "common/RectangleNode.h"
#include "common/SceneFactory.h"
#include "common/StringHelper.h"
#include "controls/PopupButton.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionSlideIn.h"
#include "levelplay/UserData.h"
#include "resources/DesignResolution.h"
#include "services/EasyTrackerHelper.h"
#include "shell/MapItem.h"

namespace {
constexpr float kSlideSeconds = 0.3f;
// Rows run downwards from here in steps of 151: 804, 653, 502, 351 and 200.
constexpr float kTopRowY = 804;
constexpr float kRowSpacing = 151;
constexpr float kColumnSpacing = 104;
// With a spacing of 104 the four columns fall at -156, -52, 52 and 156, evenly about the centre.
// Changing the spacing or kColumns means changing this too.
constexpr float kFirstColumnOffset = -156;

// The cast yields null both for a null result and for an object that is not a Scene; openLevel()
// handles the two alike.
Scene* levelScene(int level) { return dynamic_cast<Scene*>(SceneFactory::createLevelScene(level)); }



RectangleNode* shade(const Size& size, std::uint8_t opacity, const Point& position) {
    RectangleNode* node = RectangleNode::create(true);
    if (!node) return nullptr;
    // The extra 100 makes up for the callers' shift of 50 from the centre. In a window 640 wide
    // the node is 740 wide: centred at 370 it spans 0 to 740, centred at 270 it spans -100 to 640,
    // so the window is covered both times.
    node->setContentSize(Size(size.width + 100, size.height + 100));
    node->setColor(Color3B::kBlack);
    node->setOpacity(opacity);
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->setPosition(position);
    return node;
}
}  // namespace

bool MapPage::init(const Layout& layout) {
    if (!Layer::init()) return false;
    // Must be stored before anything else is built, because hasLevels() and the add methods below
    // read it.
    layout_ = layout;
    const Size win = Director::getInstance().getWinSize();

    if (Sprite* background = Sprite::createWithSpriteFrameName(layout_.background)) {
        background->setPosition(win.width / 2, win.height / 2);
        addChild(background);
    }
    if (hasLevels()) {
        // Added before the grid and at the same order, so it darkens the background but not the
        // buttons.
        if (RectangleNode* node = shade(win, 50, Point(win.width / 2 + 50, win.height / 2 + 50))) addChild(node);
    }
    if (EventListenerKeyboard* keys = EventListenerKeyboard::create()) {
        keys->onKeyReleased = [this](KeyCode key, InputEvent* event) { onKeyReleased(key, event); };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    }
    addGrid();
    addArrows();
    if (!hasLevels()) addComingSoon();
    EasyTrackerHelper::trackView(hasLevels() ? "MapScreen" : "MapScreen-Comingsoon");
    return true;
}

void MapPage::addGrid() {
    const Size win = Director::getInstance().getWinSize();
    auto callback = [this](EngineObject* sender, int id) { onActionPerformed(sender, id); };
    for (int row = 0; row < kRows; ++row) {
        const float y = kTopRowY - kRowSpacing * row;
        if (Sprite* frame = Sprite::createWithSpriteFrameName(layout_.rowFrame)) {
            frame->setPosition(win.width / 2, y);
            addChild(frame);
        }
        for (int column = 0; column < kColumns; ++column) {
            const Point position(win.width / 2 + kFirstColumnOffset + kColumnSpacing * column, y);
            // These fruits are decoration only: they take no presses and are not entered in
            // items_.
            if (!hasLevels()) {
                if (Sprite* fruit = Sprite::createWithSpriteFrameName("TraiDuaNguyen.png")) {
                    fruit->setPosition(position);
                    addChild(fruit);
                }
                continue;
            }
            // Indexes count from 0 and level numbers from 1. Page 2, row 1, column 3 gives 20 * 2
            // + 4 * 1 + 3 = 47, which is level 48; the stars are looked up by 47.
            const int index = kLevelsPerPage * layout_.page + kColumns * row + column;
            MapItem* item = MapItem::create(index + 1, theUserData.getNumberOfStars(index), callback);
            if (!item) continue;
            if (layout_.itemFruit) item->setSpriteFrame(layout_.itemFruit);
            item->setPosition(position);
            addChild(item);
            // The vector keeps plain pointers to children of this page, so an item taken off the
            // page must be taken out of here as well.
            items_.push_back(item);
        }
    }
}

void MapPage::addArrows() {
    const Size win = Director::getInstance().getWinSize();
    const float y = win.height - (l_bDesignForTablets ? 100 : 45);
    auto callback = [this](EngineObject* sender, int id) { onActionPerformed(sender, id); };
    if (PopupButton* left = PopupButton::create("MuiTen.png", callback)) {
        // One arrow picture serves both sides; the left one is mirrored.
        left->setFlipX(true);
        left->setPosition(50, y);
        left->setActionID(hasLevels() ? LEFT_ARROW : COMING_SOON_BACK);
        // The announcing page lays its shade at 20 and its notice at 21, so the arrow needs 25 to
        // stay visible above them.
        addChild(left, hasLevels() ? 0 : 25);
    }
    if (!hasLevels()) return;
    if (PopupButton* right = PopupButton::create("MuiTen.png", callback)) {
        right->setPosition(win.width - 50, y);
        right->setActionID(RIGHT_ARROW);
        addChild(right);
    }
}

void MapPage::addComingSoon() {
    const Size win = Director::getInstance().getWinSize();
    if (RectangleNode* node = shade(win, 170, Point(win.width / 2 - 50, win.height / 2 - 50))) addChild(node, 20);
    if (Sprite* notice = Sprite::create("comingsoon.png")) {
        notice->setPosition(win.width / 2, win.height / 2 + 60);
        addChild(notice, 21);
    }
}

void MapPage::onActionPerformed(EngineObject*, int actionId) {
    // This test must come first, since COMING_SOON_BACK is 1 and so is the number of the first
    // level.
    if (!hasLevels()) {
        if (actionId == COMING_SOON_BACK) go(layout_.left);
        return;
    }
    // The arrow ids 113 and 114 lie above the highest level number, 100 on page 4. Another page of
    // 20 levels would run into them.
    if (actionId == LEFT_ARROW) {
        go(layout_.left);
        return;
    }
    if (actionId == RIGHT_ARROW) {
        go(layout_.right);
        return;
    }
    logDebug("Map %02d", actionId);
    const MapItem* item = findItem(actionId);
    if (!item) return;
    if (item->isUnlocked())
        openLevel(*item);
    else
        GameSound::playEffect("sounds/invalidlevelselect.mp3");
}

void MapPage::openLevel(const MapItem& item) {
    // The scene is built before anything changes on screen, so a failure leaves the player on the
    // map.
    Scene* level = levelScene(item.getLevel());
    // A level whose play screen cannot be built is refused like a locked one.
    if (!level) {
        GameSound::playEffect("sounds/invalidlevelselect.mp3");
        showNotice(getString("Level %d cannot be opened", item.getLevel()));
        return;
    }
    fadeToScene(level);
    GameSound::playEffect("sounds/validlevelselect.mp3");
    EasyTrackerHelper::trackEvent(layout_.className, "ChooseLevel", getString("Level %d", item.getLevel()),
                                  item.getStar());
}

// A short line over the page that fades away by itself.
void MapPage::showNotice(const std::string& text) {
    // Repeated presses replace the notice instead of stacking several on top of each other.
    removeChildByTag(kNoticeTag);
    Label* notice = Label::createWithTTF(text, "fonts/Marker Felt.ttf", 30);
    if (!notice) return;
    Size window = Director::getInstance().getWinSize();
    notice->setPosition(Point(window.width / 2, window.height / 2));
    notice->enableOutline(Color4B(0, 0, 0, 255), 2);
    addChild(notice, kNoticeZOrder, kNoticeTag);
    // Shown for 1.5 seconds and faded for 0.5, the label then removes itself, so no pointer to it
    // is kept.
    notice->runAction(Sequence::create({DelayTime::create(1.5f), FadeOut::create(0.5f), RemoveSelf::create()}));
}

void MapPage::onKeyReleased(KeyCode key, InputEvent*) {
    if (key == KeyCode::Home) {
        logDebug("You pressed home button");
        return;
    }
    if (key != KeyCode::Back && key != KeyCode::Backspace) return;
    if (!hasLevels()) {
        go(layout_.back);
        return;
    }
    setVisible(false);
    go(layout_.back);
    GameSound::playEffect("sounds/effect2.ogg");
}

// Returns null for a number that is not on this page, and the press is then ignored.
MapItem* MapPage::findItem(int level) const {
    for (MapItem* item : items_)
        if (item->getLevel() == level) return item;
    return nullptr;
}

void MapPage::go(const Destination& destination) {
    // A destination without a builder is allowed and simply does nothing.
    if (!destination.createScene) return;
    Scene* next = destination.createScene();
    if (!next) return;
    // If no transition is chosen or it cannot be created, the new scene is shown directly.
    Scene* shown = next;
    switch (destination.transition) {
        case Transition::Fade: shown = TransitionFade::create(kSceneFadeSeconds, next); break;
        case Transition::FromLeft: shown = TransitionSlideInL::create(kSlideSeconds, next); break;
        case Transition::FromRight: shown = TransitionSlideInR::create(kSlideSeconds, next); break;
        case Transition::None: break;
    }
    Director::getInstance().replaceScene(shown ? shown : next);
}
