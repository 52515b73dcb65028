/*
 * Keeps four independent touch margins around a button's content rectangle. They are read afresh
 * on each hit test, so a change made during a press already counts for the next move of the
 * finger.
 */
#pragma once

#include "controls/AbstractButton.h"

// A button whose touch area reaches a little beyond its picture on each
// side (3 points unless set), anchored at its middle.
class BaseButton : public AbstractButton {
public:
    static BaseButton* create(const ButtonCallback& callback);

    using AbstractButton::init;
    // Puts all four margins back to the default, so custom margins must be set after it.
    bool init(const ButtonCallback& callback) override;
    bool containsPoint(const Point& p) const override;

    // The order is left, top, right, bottom. A negative margin makes the touch area smaller than
    // the picture on that side.
    virtual void setTouchExtra(float left, float top, float right, float bottom);
    virtual void setTouchExtra(float all);
    virtual void setHorizontalTouchExtra(float extra);
    virtual void setVerticalTouchExtra(float extra);
    virtual float getTouchExtraLeft() const { return touchExtraLeft_; }
    virtual void setTouchExtraLeft(float extra) { touchExtraLeft_ = extra; }
    virtual float getTouchExtraTop() const { return touchExtraTop_; }
    virtual void setTouchExtraTop(float extra) { touchExtraTop_ = extra; }
    virtual float getTouchExtraRight() const { return touchExtraRight_; }
    virtual void setTouchExtraRight(float extra) { touchExtraRight_ = extra; }
    virtual float getTouchExtraBottom() const { return touchExtraBottom_; }
    virtual void setTouchExtraBottom(float extra) { touchExtraBottom_ = extra; }

private:
    // Measured in the button's own coordinates, so it scales with the button: at scale 1.3 the
    // margin covers 3.9 points of the parent.
    static constexpr float kDefaultTouchExtra = 3;

    float touchExtraLeft_ = kDefaultTouchExtra;
    float touchExtraTop_ = kDefaultTouchExtra;
    float touchExtraRight_ = kDefaultTouchExtra;
    float touchExtraBottom_ = kDefaultTouchExtra;
};
