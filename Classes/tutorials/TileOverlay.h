#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/SceneNode.h"

// Darkens its whole content rectangle except chosen cells of a grid, in the
// node's colour and opacity. Rows count from the top. A dark cell keeps a
// mask of its side neighbours that are lit, so that the concave corners of
// a lit area get a bevel.
class TileOverlay : public SceneNode {
public:
    // The state of a lit cell; a dark one holds its mask instead.
    static constexpr int kLit = -1;
    // Mask bits: which side neighbour is lit.
    static constexpr int kLeftLit = 1;
    static constexpr int kAboveLit = 2;
    static constexpr int kRightLit = 4;
    static constexpr int kBelowLit = 8;
    // Length of a bevel along each edge of its corner, whatever the cell size.
    static constexpr float kBevel = 20;

    static TileOverlay* create(int columns, int rows, float cellWidth, float cellHeight);
    // Every cell starts dark.
    virtual bool init(int columns, int rows, float cellWidth, float cellHeight);

    // The grid's bottom-left corner in the node's space.
    void setOffset(float x, float y);
    int getColumns() const { return columns; }
    int getRows() const { return rows; }

    // True for a dark cell; false for a lit one and outside the grid.
    bool isShowOverlay(int row, int column) const;
    // Cells outside the grid are ignored.
    void setShowOverlay(int row, int column, bool show);
    void showAllOverlays();
    void hideAllOverlays();
    // kLit, or the mask of a dark cell; kLit outside the grid.
    int getCellState(int row, int column) const;

    // Which corner of a dark cell to cut: 1 top-left, 2 top-right,
    // 3 bottom-left, 4 bottom-right, 0 none. Masks above 15 are asserted.
    static int getType(int mask);

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    bool isInside(int row, int column) const { return row >= 0 && row < rows && column >= 0 && column < columns; }
    int& cell(int row, int column) { return cells[row * columns + column]; }
    bool isDarkCell(int row, int column) const { return isInside(row, column) && cells[row * columns + column] != kLit; }
    void onDraw();
    // One run of dark cells of a row, its bevelled ends drawn alone.
    void drawRun(int first, int last, const int* rowStates, float bottom, float top);
    void drawBevelled(int type, float left, float bottom, float right, float top);
    void drawRectangle(float left, float bottom, float right, float top);
    void drawFan(const Point* points, std::size_t count);

    std::vector<int> cells;
    int columns = 0;
    int rows = 0;
    float cellWidth = 0;
    float cellHeight = 0;
    float offsetX = 0;
    float offsetY = 0;
    Renderer* renderer_ = nullptr;
    AffineTransform drawTransform_;
};
