/*
 * Draws a grid's borders from a stored list of line end points. init() keeps the counts and cell
 * sizes and then sets the content size, which builds the list; drawing just hands it over.
 * Neighbouring lines lie one cell size plus 1 apart, the 1 being the line itself.
 */
#include "common/GridNode.h"

#include "common/GameAssert.h"
#include "engine/base/CreateAutoreleased.h"

GridNode* GridNode::create(int columns, int rows, float cellWidth, float cellHeight) {
    return createAutoreleased<GridNode>(
        [&](GridNode& node) { return node.init(columns, rows, cellWidth, cellHeight); });
}

GridNode* GridNode::create(int columns, int rows, float cellSize) {
    return create(columns, rows, cellSize, cellSize);
}

bool GridNode::init(int columns, int rows, float cellWidth, float cellHeight) {
    if (!GAME_ASSERT(columns >= 0 && rows >= 0 && columns <= kMaxCells && rows <= kMaxCells && cellWidth >= 0 &&
                         cellHeight >= 0,
                     "A grid needs 0 to 4096 columns and rows and cell sizes of 0 or more",
                     GAME_SOURCE("common/GridNode")))
        return false;
    if (!ShapeNode::init()) return false;
    columns_ = columns;
    rows_ = rows;
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    // Has to follow the four assignments above, because setting the size builds the lines from
    // them. 3 columns of width 10 give 3 * 11 + 1 = 34, with lines at 0, 11, 22 and 33.
    setContentSize(Size(static_cast<float>(columns) * (cellWidth + 1) + 1,
                        static_cast<float>(rows) * (cellHeight + 1) + 1));
    return true;
}

void GridNode::setContentSize(const Size& size) {
    ShapeNode::setContentSize(size);
    buildLines();
}

void GridNode::buildLines() {
    float right = getContentSize().width - 1;
    float top = getContentSize().height - 1;
    lines_.clear();
    // Two points per line and one line more than cells each way: 2 rows and 3 columns need 2 * 3 +
    // 2 * 4 = 14 points.
    lines_.reserve(2 * static_cast<std::size_t>(rows_ + 1) + 2 * static_cast<std::size_t>(columns_ + 1));
    for (int row = 0; row <= rows_; ++row) {
        float y = static_cast<float>(row) * (cellHeight_ + 1);
        lines_.emplace_back(0, y);
        lines_.emplace_back(right, y);
    }
    for (int column = 0; column <= columns_; ++column) {
        float x = static_cast<float>(column) * (cellWidth_ + 1);
        lines_.emplace_back(x, 0);
        lines_.emplace_back(x, top);
    }
}

void GridNode::onDrawCallback() { drawVertices(PrimitiveMode::Lines, lines_.data(), lines_.size()); }
