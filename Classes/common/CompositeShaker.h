#pragma once

#include <vector>

#include "common/Shaker.h"

// Several shakers played together; their offsets add up.
class CompositeShaker : public Shaker {
public:
    // From a list of shakers ended by null; autoreleased.
    static CompositeShaker* create(Shaker* first, ...);

    // Steps every member, even once some have finished.
    bool update(float dt) override;
    void play() override;
    void stop(bool immediately) override;
    bool isFinished() const override;
    Point getDeltaPosition() const override;
    Shaker* clone() const override;

private:
    void add(Shaker* shaker);
    bool allFinished() const;

    std::vector<RefPtr<Shaker>> shakers;
    bool finished = true;
};
