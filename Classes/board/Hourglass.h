#pragma once

#include "board/IHourglassEventListener.h"
#include "board/Item.h"

class Label;

// Shared do-nothing listener of hourglasses given none.
extern IHourglassEventListener theNullHourglassEventListener;

// Carries its own clock with the seconds left written on it. The clock runs
// only while the board forwards its per-frame step; at the warning time the
// number turns red and blinks, at 0 the listener is told once.
class Hourglass : public Item {
public:
    static Hourglass* getHourglass(float lifeTime, float warningTime);
    static void clearPool();

    // Tags of the frame picture and of the number.
    static constexpr int kFrameTag = 0;
    static constexpr int kLabelTag = 1;

    Hourglass();
    ~Hourglass() override;

    using Item::construct;
    void dispose() override;
    void update(float dt) override;
    bool isHourglass() const override;
    // The number's blinking stops and starts with the item.
    void setPaused(bool paused) override;
    void returnToPool() override;
    // Destroyed by a bomb: cancelled, and the ticking stops.
    void onExploded() override;
    void onFired() override;
    // End of the level: the sand and the number stand still, the ticking stops.
    void onStop() override;

    virtual void construct(float lifeTime, float warningTime);
    virtual float getLifeTime() const;
    virtual void setLifeTime(float value);
    virtual bool isExpired() const;
    // Null stands for the shared do-nothing listener.
    virtual void setEventListener(IHourglassEventListener* listener);

    bool isWarning() const { return warning; }
    Label* getLabel() const;

private:
    void startWarning();
    void stopBlinking(const Color3B& color);
    void stopTickSound();

    float lifeTime = 30;
    float warningTime = 5;
    bool warning = false;
    int tickSoundId = -1;
    IHourglassEventListener* hourglassListener = &theNullHourglassEventListener;
};
