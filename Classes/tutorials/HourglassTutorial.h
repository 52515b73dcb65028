#pragma once

#include "tutorials/Tutorial.h"

// Teaches the hourglass and the peach: cutting a line lets a peach fall next
// to an hourglass, which doubles the time left.
class HourglassTutorial : public Tutorial {
public:
    // The share of the stage's time the level starts with.
    static constexpr float kStartTimeShare = 0.7f;

    static HourglassTutorial* create(int level, const Stage& stage);

    bool init(int level, const Stage& stage) override;
    void onItemsReleased() override;
    void onItemsWillCutted() override;

    int getTopRow() const { return topRow; }
    int getBottomRow() const { return bottomRow; }
    int getColumn() const { return column; }

protected:
    HourglassTutorial() = default;

    void fillTypes() override;
    // The line only: the peach and the hourglass stay dark.
    void showTiles() override;
    Shape* getBeganShape() const override;
    Shape* getMovedShape(Shape* began) const override;
    void onStartGameCallback() override;
    void onPlayTutorial() override;

private:
    int topRow = 0;
    int bottomRow = 0;
    int column = 0;
};
