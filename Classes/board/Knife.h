#pragma once

#include "board/IKnifeEventListener.h"
#include "board/Item.h"

// Shared do-nothing listener of knives given none.
extern IKnifeEventListener theNullKnifeEventListener;

// Dragged along a row or column to cut it; the cut is the board's, the knife
// only shows that it is held.
class Knife : public Item {
public:
    static Knife* getKnife();
    static void clearPool();

    Knife();

    using Item::construct;
    void construct() override;
    // Replays the idle animation now and then.
    void update(float dt) override;
    bool isKnife() const override;
    void returnToPool() override;
    void onPressed(Item* item) override;
    void onReleased() override;

    virtual void setDirection(const Direction* direction);
    // Null stands for the shared do-nothing listener.
    virtual void setEventListener(IKnifeEventListener* listener);

private:
    IKnifeEventListener* knifeListener = &theNullKnifeEventListener;
};
