/*
 * Instant actions on a node's visible flag; they add no fields of their own, so a clone is simply
 * a new instance.
 */
#pragma once

#include "engine/action/Action.h"

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    // A Hide.
    ActionInstant* reverse() const override;
    void update(float progress) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    // A Show.
    ActionInstant* reverse() const override;
    void update(float progress) override;
};

// The result depends on the node's visibility at the moment this runs, not when it was created.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
    void update(float progress) override;
};
