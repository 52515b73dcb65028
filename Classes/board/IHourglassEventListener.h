#pragma once

class Hourglass;

class IHourglassEventListener {
public:
    // Destroyed by a bomb before running out.
    virtual void onHourglassCancelled(Hourglass* /*hourglass*/) {}
    // Its life has reached 0.
    virtual void onHourglassExpired(Hourglass* /*hourglass*/) {}
};
