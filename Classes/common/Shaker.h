#pragma once

#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"

// A time-driven offset that wanders around zero: the owner steps it with the
// frame's seconds and adds getDeltaPosition() to the rest position of what it
// shakes. The base shaker is finished from the start and never moves.
class Shaker : public EngineObject {
public:
    ~Shaker() override;

    // True once the shaker has finished.
    virtual bool update(float dt);
    // Starts again from zero.
    virtual void play();
    // Immediately: finish where it stands. Otherwise: play out the current
    // leg and finish back at zero.
    virtual void stop(bool immediately);
    virtual bool isFinished() const;
    virtual Point getDeltaPosition() const;
    // A new shaker of the same kind and parameters; null (after an
    // assertion) for kinds that cannot be copied.
    virtual Shaker* clone() const;
};
