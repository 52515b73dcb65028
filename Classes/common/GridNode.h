#pragma once

#include <vector>

#include "common/ShapeNode.h"

// One-point lines around columns × rows cells of the given size. The lines
// are rebuilt when the content size changes and drawn in one batch.
class GridNode : public ShapeNode {
public:
    static GridNode* create(int columns, int rows, float cellWidth, float cellHeight);
    static GridNode* create(int columns, int rows, float cellSize);

    using ShapeNode::init;
    // False (logged) for counts outside 0 to kMaxCells or negative cell sizes.
    virtual bool init(int columns, int rows, float cellWidth, float cellHeight);

    void setContentSize(const Size& size) override;

    static constexpr int kMaxCells = 4096;

    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }
    float getCellWidth() const { return cellWidth_; }
    float getCellHeight() const { return cellHeight_; }

protected:
    void onDrawCallback() override;

private:
    void buildLines();

    int columns_ = 0;
    int rows_ = 0;
    float cellWidth_ = 0;
    float cellHeight_ = 0;
    // Pairs of end points: the horizontal lines, then the vertical ones.
    std::vector<Point> lines_;
};
