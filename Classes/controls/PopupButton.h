#pragma once

#include "controls/BaseButton.h"

class Sprite;
class SpriteFrame;

// A picture that swells and glows while pressed.
class PopupButton : public BaseButton {
public:
    static PopupButton* create(const char* frameName, const ButtonCallback& callback);
    // Takes the picture's look; the picture itself is not added.
    static PopupButton* create(Sprite* picture, const ButtonCallback& callback);

    using BaseButton::init;
    virtual bool init(const char* frameName, const ButtonCallback& callback);
    virtual bool init(Sprite* picture, const ButtonCallback& callback);

    void onSelected() override;
    void onUnselected() override;

    void setFlipX(bool flip);

    Sprite* getFace() const { return face_; }
    Sprite* getGlow() const { return glow_; }

private:
    static constexpr int kPressScaleTag = 0x5CA1E;

    bool initWithFrame(SpriteFrame* frame, const ButtonCallback& callback);
    void scaleTo(float scale);

    Sprite* face_ = nullptr;
    Sprite* glow_ = nullptr;
};
