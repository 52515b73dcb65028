#pragma once

class Bomb;

class IBombEventListener {
public:
    // The bomb has been held for its whole countdown.
    virtual void onBombFinishCountDown(Bomb* /*bomb*/) {}
};
