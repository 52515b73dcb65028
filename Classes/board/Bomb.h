#pragma once

#include <limits>

#include "board/IBombEventListener.h"
#include "board/Item.h"

class Shaker;

// Shared do-nothing listener of bombs given none.
extern IBombEventListener theNullBombEventListener;

// Goes off when held for its countdown: it shakes during the last part of
// it and tells its listener, once per press, when the time is up.
class Bomb : public Item {
public:
    // Held 1 second to go off, shaking from 0.3 seconds.
    static Bomb* getBomb();
    static void clearPool();

    Bomb();
    ~Bomb() override;

    using Item::construct;
    void dispose() override;
    // Counts the held time, replays the idle animation, moves the shake.
    void update(float dt) override;
    bool canBeCutted() const override;
    bool isBomb() const override;
    void returnToPool() override;
    void onPressed(Item* item) override;
    void onReleased() override;

    virtual void construct(float countdown, float shakeDelay);
    // Null stands for the shared do-nothing listener.
    virtual void setEventListener(IBombEventListener* listener);

    bool isHeld() const;
    bool isShaking() const { return shaking; }

private:
    void moveWithShake(float dt);

    float countdown = 0;
    float shakeDelay = 0;
    // The largest finite float while the bomb is not held.
    float elapsed = std::numeric_limits<float>::max();
    IBombEventListener* bombListener = &theNullBombEventListener;
    RefPtr<Shaker> shaker;
    // What the shake has added to the position so far.
    Point shakeOffset;
    bool shaking = false;
};
