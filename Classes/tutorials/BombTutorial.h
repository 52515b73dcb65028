#pragma once

#include "tutorials/Tutorial.h"

class Label;

// Teaches the bomb: hold it until it goes off.
class BombTutorial : public Tutorial {
public:
    static constexpr int kTextZ = kOverlayZ + 1;

    static BombTutorial* create(int level, const Stage& stage);

    void onBombReleased() override;
    void onBombWillExplode() override;

    // The blinking "TAP AND HOLD" above the bomb; made once.
    virtual void createText(const Point& position);

    int getBombRow() const { return bombRow; }
    int getBombColumn() const { return bombColumn; }
    Label* getTextLabel() const { return textLabel; }

protected:
    BombTutorial() = default;

    void fillTypes() override;
    void showTiles() override;
    Shape* getBeganShape() const override;
    Shape* getMovedShape(Shape* began) const override;
    void onStartGameCallback() override;
    // The hand comes up from one cell down-left and stays on the bomb.
    void onPlayTutorial() override;

private:
    // A child of the screen, not owned.
    Label* textLabel = nullptr;
    int bombRow = 0;
    int bombColumn = 0;
};
