#pragma once

#include "tutorials/Tutorial.h"

// Teaches linking by hand in two steps: a line of three fruits of one kind,
// then a bent path of four of another, which cuts only once all four are
// linked.
class HandTutorial : public Tutorial {
public:
    static constexpr int kPathLength = 4;

    static HandTutorial* create(int level, const Stage& stage);

    void onItemsReleased() override;
    void onItemsWillCutted() override;
    void onItemsDidFall() override;

    int getLineRow() const { return lineRow; }
    int getLineFirstColumn() const { return lineFirstColumn; }
    int getLineLastColumn() const { return lineLastColumn; }
    // Cell i of the path, in the order it is to be linked.
    int getPathRow(int i) const { return pathCells[i].row; }
    int getPathColumn(int i) const { return pathCells[i].column; }

protected:
    HandTutorial() = default;

    void fillTypes() override;
    void showTiles() override;
    Shape* getBeganShape() const override;
    Shape* getMovedShape(Shape* began) const override;
    void onStartGameCallback() override;
    void onPlayTutorial() override;
    // The path is shown: touches on, the hand starts.
    virtual void onPlayTutorial2();

private:
    struct Cell {
        int row = 0;
        int column = 0;
    };

    // Keeps the path's kind away from every neighbour of the path.
    void guardPath(const ItemType* pathKind);
    // Keeps the line's kind away from the line's neighbours.
    void ringLine(const ItemType* pathKind, const ItemType* lineKind);
    void setOther(int row, int column, const ItemType* excluded);
    void setOtherUnlessHolds(int row, int column, const ItemType* kept, const ItemType* excluded);
    void showPath();
    Point pathCentre(int i) const;

    int lineRow = 0;
    int lineFirstColumn = 0;
    int lineLastColumn = 0;
    Cell pathCells[kPathLength];
};
