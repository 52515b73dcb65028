/*
 * Widens the inherited hit test by a separate margin on each side. AbstractButton's touch handlers
 * reach the wider area through the virtual containsPoint, so they need no change of their own.
 */
#include "controls/BaseButton.h"

#include "engine/base/CreateAutoreleased.h"

BaseButton* BaseButton::create(const ButtonCallback& callback) {
    return createAutoreleased<BaseButton>([&](BaseButton& b) { return b.init(callback); });
}

bool BaseButton::init(const ButtonCallback& callback) {
    if (!AbstractButton::init(callback)) return false;
    setTouchExtra(kDefaultTouchExtra);
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

bool BaseButton::containsPoint(const Point& p) const {
    const Size& size = getContentSize();
    // With a width of 100 and margins of 3, x from -3 to 103 counts as inside.
    return p.x >= -touchExtraLeft_ && p.x <= size.width + touchExtraRight_ && p.y >= -touchExtraBottom_ &&
           p.y <= size.height + touchExtraTop_;
}

// Goes through the single-side setters, which are virtual, so an override of one of them also sees
// changes made in groups.
void BaseButton::setTouchExtra(float left, float top, float right, float bottom) {
    setTouchExtraLeft(left);
    setTouchExtraTop(top);
    setTouchExtraRight(right);
    setTouchExtraBottom(bottom);
}

void BaseButton::setTouchExtra(float all) { setTouchExtra(all, all, all, all); }

void BaseButton::setHorizontalTouchExtra(float extra) {
    setTouchExtraLeft(extra);
    setTouchExtraRight(extra);
}

void BaseButton::setVerticalTouchExtra(float extra) {
    setTouchExtraTop(extra);
    setTouchExtraBottom(extra);
}
