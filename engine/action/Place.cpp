/*
 * Sets a stored position on the target in a single update.
 */
#include "engine/action/Place.h"

#include "engine/action/ActionHelpers.h"
#include "engine/scene/SceneNode.h"

Place* Place::create(const Point& position) {
    return createAutoreleased<Place>([&](Place& a) { return a.initWithPosition(position); });
}

bool Place::initWithPosition(const Point& position) {
    position_ = position;
    return true;
}

Place* Place::clone() const { return create(position_); }

Place* Place::reverse() const { return noReverse("Place"); }

// Progress is ignored: the whole change is made on each call, with no blend.
void Place::update(float) { target_->setPosition(position_); }
