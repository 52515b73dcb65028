#pragma once

#include "tutorials/Tutorial.h"

class Direction;

// Teaches the knife: swipe it along its row.
class KnifeTutorial : public Tutorial {
public:
    static KnifeTutorial* create(int level, const Stage& stage);

    void onKnifeReleased() override;
    void onKnifeDidCut() override;

    int getKnifeRow() const { return knifeRow; }
    int getKnifeColumn() const { return knifeColumn; }

    // West for a drag towards the left, east otherwise: the knife can only
    // cut its row.
    static const Direction* getRowDirection(const Point& movement);

protected:
    KnifeTutorial() = default;

    void fillTypes() override;
    void showTiles() override;
    Shape* getBeganShape() const override;
    Shape* getMovedShape(Shape* began) const override;
    void onStartGameCallback() override;
    void onPlayTutorial() override;

private:
    int knifeRow = 0;
    int knifeColumn = 0;
};
