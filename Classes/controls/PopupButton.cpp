/*
 * Shows one frame twice, as a plain face and as a glow above it, and answers a press by revealing
 * the glow and enlarging the whole button. Both ways of creating it end in initWithFrame, which
 * builds the two layers. From then on the inherited touch handling calls onSelected and
 * onUnselected, which need those layers to exist.
 */
#include "controls/PopupButton.h"

#include "engine/action/ScaleActions.h"
#include "engine/base/CreateAutoreleased.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr float kPressedScale = 1.3f;
constexpr float kScaleSeconds = 0.1f;
constexpr std::uint8_t kGlowOpacity = 150;

// Anchor and position are both zero, so each layer starts at the button's lower left corner and
// the two cover each other exactly.
Sprite* makeLayer(SpriteFrame* frame) {
    Sprite* layer = Sprite::createWithSpriteFrame(frame);
    layer->setAnchorPoint(Point::kZero);
    layer->setPosition(Point::kZero);
    return layer;
}
}  // namespace

PopupButton* PopupButton::create(const char* frameName, const ButtonCallback& callback) {
    return createAutoreleased<PopupButton>([&](PopupButton& b) { return b.init(frameName, callback); });
}

PopupButton* PopupButton::create(Sprite* picture, const ButtonCallback& callback) {
    return createAutoreleased<PopupButton>([&](PopupButton& b) { return b.init(picture, callback); });
}

bool PopupButton::init(const char* frameName, const ButtonCallback& callback) {
    if (!frameName) {
        logError("PopupButton: no frame name");
        return false;
    }
    return initWithFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName), callback);
}

bool PopupButton::init(Sprite* picture, const ButtonCallback& callback) {
    if (!picture) {
        logError("PopupButton: no picture");
        return false;
    }
    // The sprite keeps no frame of its own; its texture rectangle and size
    // describe what it shows.
    SpriteFrame* frame = SpriteFrame::create(picture->getTexture(), picture->getTextureRect(), false, Point::kZero,
                                             picture->getContentSize());
    return initWithFrame(frame, callback);
}

bool PopupButton::initWithFrame(SpriteFrame* frame, const ButtonCallback& callback) {
    if (!BaseButton::init(callback)) return false;
    face_ = makeLayer(frame);
    addChild(face_);
    // Touches are tested against the content size, so it has to follow the picture.
    setContentSize(face_->getContentSize());

    glow_ = makeLayer(frame);
    // Additive blending adds the picture's own colours to the face below, which brightens it
    // instead of covering it.
    glow_->setBlendMode(BlendMode::Additive);
    glow_->setOpacity(kGlowOpacity);
    glow_->setVisible(false);
    addChild(glow_);
    return true;
}

void PopupButton::onSelected() {
    if (!isTouchEnabled()) return;
    glow_->setVisible(true);
    scaleTo(kPressedScale);
}

void PopupButton::onUnselected() {
    // Touch must still be enabled here for the look to be reset, which is why setTouchEnabled
    // calls this before it clears the flag.
    if (!isTouchEnabled()) return;
    glow_->setVisible(false);
    // The target is absolute, not relative: a button given another scale from outside ends at 1
    // after its first press.
    scaleTo(1.0f);
}

// One press animation at a time, so a quick in-and-out never leaves two
// scales fighting over the button.
void PopupButton::scaleTo(float scale) {
    // The new action starts from the scale reached so far: let go at 1.15, the button shrinks from
    // 1.15 to 1 over the full 0.1 seconds.
    stopActionByTag(kPressScaleTag);
    Action* action = ScaleTo::create(kScaleSeconds, scale);
    action->setTag(kPressScaleTag);
    runAction(action);
}

// Both layers must turn together, or the glow would show a mirrored shape over the face.
void PopupButton::setFlipX(bool flip) {
    face_->setFlippedX(flip);
    glow_->setFlippedX(flip);
}
