#pragma once

#include "board/Item.h"

// The eight plain fruits, the peach and the crab-apple. A plain fruit can
// carry crab-apple poison, which a hand cut washes off instead of cutting.
class Fruit : public Item {
public:
    // A fruit of `type`, from the pool or new; autoreleased.
    static Fruit* getFruit(const ItemType& type);
    static void clearPool();

    Fruit();

    using Item::construct;
    void construct(const ItemType& type) override;
    // Restarts the idle animation once a one-shot one has ended.
    void update(float dt) override;
    bool canBeCutted() const override;
    bool canBePoisoned() const override;
    bool canBeLinked() const override;
    bool isFruit() const override;
    bool isPeach() const override;
    bool isCrabApple() const override;
    bool isPoinsoned() const override;
    void returnToPool() override;
    bool onBeCuttedByHand() override;
    void onPoisoned() override;
    void onFired() override;

private:
    void removeSmoke();

    bool poisoned = false;
};
