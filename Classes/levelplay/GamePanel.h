#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

class EngineObject;
class InputEvent;
class Label;
class MySkeletonAnimation;
class PopupButton;
class RectangleNode;
class SceneNode;
class Sprite;
class Touch;

// What the panels over the play screen share: a full-screen layer that
// keeps touches from everything below it while it is shown, the pieces
// they are built of, and their sounds.
class GamePanel : public Layer {
public:
    static constexpr const char* kTitleFont = "fonts/Abduction.ttf";
    static constexpr const char* kTextFont = "fonts/Marker Felt.ttf";
    static constexpr const char* kClickSound = "sounds/buttontouch.mp3";
    static constexpr const char* kPlaySound = "sounds/effect2.ogg";

    // The buttons' callback.
    virtual void onActionPerformed(EngineObject* sender, int actionId) = 0;
    // Claims, and so swallows, every touch that begins while the panel is shown.
    virtual bool onTouchBegan(Touch* touch, InputEvent* event);
    // Hides the panel; a hidden panel lets every touch through.
    virtual void onDisappear();


protected:
    void blockTouches();
    // Back and Backspace reach onBackPressed whether or not the panel is shown.
    void enableKeys();
    virtual void onBackPressed() {}

    // A transparent black rectangle over the whole window, centred on it, so
    // that its children are placed in window coordinates.
    RectangleNode* addContainer(SceneNode* parent);
    Sprite* addPicture(const char* frameName, SceneNode* parent, const Point& position, int z = 0);
    PopupButton* addButton(const char* frameName, int actionId, SceneNode* parent, const Point& position, int z = 0);
    Label* addLabel(const std::string& text, const char* font, float size, const Color3B& color, SceneNode* parent,
                    const Point& position);
    // The rabbit, looping one of its animations.
    MySkeletonAnimation* addMascot(const char* animation, SceneNode* parent, const Point& position, int z,
                                   int tag = kInvalidTag);
    // "Level %d" with the number of the current level.
    Label* addLevelTitle(float size, SceneNode* parent, const Point& position);
    // The board with the score and its caption.
    void addScoreBoard(int score, const Color3B& scoreColor, SceneNode* parent, const Point& position);

    static Size getWindowSize();
};
