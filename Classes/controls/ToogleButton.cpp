#include "controls/ToogleButton.h"

#include "engine/base/CreateAutoreleased.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace {
// The highlight picture is larger than the button and sits behind it.
const Point HIGHLIGHT_POSITION(-6, -6);

Sprite* makePicture(const char* frameName, const Point& position) {
    Sprite* picture = Sprite::createWithSpriteFrameName(frameName);
    picture->setAnchorPoint(Point::kZero);
    picture->setPosition(position);
    return picture;
}
}  // namespace

ToogleButton* ToogleButton::create(const char* onFrame, const char* offFrame, const char* highlightFrame,
                                   const ButtonCallback& callback) {
    return createAutoreleased<ToogleButton>(
        [&](ToogleButton& b) { return b.init(onFrame, offFrame, highlightFrame, callback); });
}

bool ToogleButton::init(const char* onFrame, const char* offFrame, const char* highlightFrame,
                        const ButtonCallback& callback) {
    if (!onFrame || !offFrame || !highlightFrame) {
        logError("ToogleButton: a frame name is missing");
        return false;
    }
    if (!BaseButton::init(callback)) return false;

    highlight_ = makePicture(highlightFrame, HIGHLIGHT_POSITION);
    highlight_->setVisible(false);
    addChild(highlight_);

    onPicture_ = makePicture(onFrame, Point::kZero);
    addChild(onPicture_);
    setContentSize(onPicture_->getContentSize());

    offPicture_ = makePicture(offFrame, Point::kZero);
    addChild(offPicture_);
    setContentSize(offPicture_->getContentSize());

    setTurnOnOff(true);
    return true;
}

void ToogleButton::setTurnOnOff(bool on) {
    on_ = on;
    onPicture_->setVisible(on);
    offPicture_->setVisible(!on);
}

// The state flips on a completed tap only: sliding out and back in leaves
// the picture telling the truth about the setting it stands for.
void ToogleButton::onActivate() {
    setTurnOnOff(!on_);
    BaseButton::onActivate();
}

void ToogleButton::onSelected() {
    if (isTouchEnabled()) highlight_->setVisible(true);
}

void ToogleButton::onUnselected() {
    if (isTouchEnabled()) highlight_->setVisible(false);
}
