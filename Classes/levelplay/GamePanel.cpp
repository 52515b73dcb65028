/*
 * Supplies the building blocks of the panels shown over play. A subclass first sets up its input
 * with blockTouches() and enableKeys(), then adds pictures, buttons and labels through the add
 * methods, each of which hands its node to the given parent. Input comes back through virtual
 * methods: button taps reach onActionPerformed() and the back keys reach onBackPressed().
 * Visibility is the one switch for touches, so hiding the panel is enough to let them through.
 */
#include "levelplay/GamePanel.h"

#include "common/GameSound.h"
#include "common/MySkeletonAnimation.h"
#include "common/RectangleNode.h"
#include "common/StringHelper.h"
#include "controls/PopupButton.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "levelplay/UserData.h"

bool GamePanel::onTouchBegan(Touch*, InputEvent*) { return isVisible(); }

void GamePanel::onDisappear() { setVisible(false); }

void GamePanel::blockTouches() {
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The lambda calls the virtual method, so a subclass that overrides onTouchBegan() changes
    // what is claimed without registering again.
    listener->onTouchBegan = [this](Touch* touch, InputEvent* event) { return onTouchBegan(touch, event); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void GamePanel::enableKeys() {
    EventListenerKeyboard* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, InputEvent*) {
        if (key == KeyCode::Back || key == KeyCode::Backspace) {
            // Leaving may take the panel out of the scene.
            retain();
            onBackPressed();
            release();
        } else if (key == KeyCode::Home) {
            logDebug("You pressed home button");
        }
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
}

RectangleNode* GamePanel::addContainer(SceneNode* parent) {
    Size window = getWindowSize();
    RectangleNode* container = RectangleNode::create(true);
    container->setContentSize(window);
    container->setAnchorPoint(Point(0.5f, 0.5f));
    container->setColor(Color3B::kBlack);
    // Opacity 0 keeps the rectangle itself unseen.
    container->setOpacity(0);
    // The container is as large as the window and anchored at its middle, so its lower left corner
    // falls on the window's: at a width of 720, 360 - 360 = 0.
    container->setPosition(window.width / 2, window.height / 2);
    parent->addChild(container);
    return container;
}

// Null means the picture was not created and nothing was added to the parent; addScoreBoard()
// relies on this to stop early.
Sprite* GamePanel::addPicture(const char* frameName, SceneNode* parent, const Point& position, int z) {
    Sprite* picture = Sprite::createWithSpriteFrameName(frameName);
    if (!picture) return nullptr;
    picture->setPosition(position);
    parent->addChild(picture, z);
    return picture;
}

PopupButton* GamePanel::addButton(const char* frameName, int actionId, SceneNode* parent, const Point& position,
                                  int z) {
    // The callback holds a bare pointer to the panel, so the button must not fire after the panel
    // is gone.
    PopupButton* button = PopupButton::create(frameName, [this](EngineObject* sender, int id) {
        // The action may take the panel out of the scene; it must outlive it.
        retain();
        onActionPerformed(sender, id);
        release();
    });
    if (!button) return nullptr;
    button->setActionID(actionId);
    button->setPosition(position);
    parent->addChild(button, z);
    return button;
}

Label* GamePanel::addLabel(const std::string& text, const char* font, float size, const Color3B& color,
                           SceneNode* parent, const Point& position) {
    Label* label = Label::createWithTTF(text, font, size);
    if (!label) return nullptr;
    label->setColor(color);
    label->setAnchorPoint(Point(0.5f, 0.5f));
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

MySkeletonAnimation* GamePanel::addMascot(const char* animation, SceneNode* parent, const Point& position, int z,
                                          int tag) {
    MySkeletonAnimation* mascot = MySkeletonAnimation::createWithFile("spines/ConTho.json", "spines/ConTho.atlas", 1);
    mascot->setAnimation(0, animation, true);
    mascot->setPosition(position);
    parent->addChild(mascot, z, tag);
    return mascot;
}

// Levels are stored from 0 and shown from 1, so a stored 4 reads "Level 5".
Label* GamePanel::addLevelTitle(float size, SceneNode* parent, const Point& position) {
    return addLabel(getString("Level %d", theUserData.getCurrentLevel() + 1), kTitleFont, size, Color3B::kGreen, parent,
                    position);
}

void GamePanel::addScoreBoard(int score, const Color3B& scoreColor, SceneNode* parent, const Point& position) {
    Sprite* board = addPicture("table1.png", parent, position);
    if (!board) return;
    board->setAnchorPoint(Point(0.5f, 0.5f));
    // Both labels are children of the board, so their positions count from its corner and they
    // move with it.
    addLabel(getString("%d", score), kTextFont, 40, scoreColor, board, Point(100, 40));
    addLabel("Score", kTextFont, 35, Color3B::kWhite, board, Point(100, 102));
}

Size GamePanel::getWindowSize() { return Director::getInstance().getWinSize(); }


