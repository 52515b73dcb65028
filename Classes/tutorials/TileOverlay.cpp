/*
 * Keeps one number for each grid cell, either kLit or a mask of its lit side neighbours, and
 * paints the dark part of the node from them. setShowOverlay changes a cell together with its
 * neighbours' masks, so drawing only has to read them. draw queues a command for onDraw, which
 * paints a frame around the grid and splits the rows into dark runs; drawRun then cuts the corners
 * that getType picks.
 */
#include "tutorials/TileOverlay.h"

#include <algorithm>

#include "common/GameAssert.h"
#include "engine/base/CreateAutoreleased.h"
#include "engine/render/Renderer.h"

namespace {
// drawBevelled indexes its table with these values less one, so they must match the order of its
// rows.
constexpr int kTopLeft = 1;
constexpr int kTopRight = 2;
constexpr int kBottomLeft = 3;
constexpr int kBottomRight = 4;
constexpr int kLargestMask = 15;
}  // namespace

TileOverlay* TileOverlay::create(int columns, int rows, float cellWidth, float cellHeight) {
    return createAutoreleased<TileOverlay>(
        [&](TileOverlay& overlay) { return overlay.init(columns, rows, cellWidth, cellHeight); });
}

bool TileOverlay::init(int columnCount, int rowCount, float width, float height) {
    if (!SceneNode::init()) return false;
    columns = std::max(columnCount, 0);
    rows = std::max(rowCount, 0);
    cellWidth = width;
    cellHeight = height;
    cells.assign(static_cast<std::size_t>(columns) * rows, 0);
    offsetX = 0;
    offsetY = 0;
    return true;
}

void TileOverlay::setOffset(float x, float y) {
    offsetX = x;
    offsetY = y;
}

bool TileOverlay::isShowOverlay(int row, int column) const { return isDarkCell(row, column); }

int TileOverlay::getCellState(int row, int column) const {
    return isInside(row, column) ? cells[row * columns + column] : kLit;
}

void TileOverlay::setShowOverlay(int row, int column, bool show) {
    if (!isInside(row, column) || isDarkCell(row, column) == show) return;
    // Each side neighbour, with the bit it uses for this cell and the bit
    // this cell uses for it.
    struct Side {
        int row, column, bitForThisCell, bitForNeighbour;
    };
    const Side sides[] = {{row, column - 1, kRightLit, kLeftLit},
                          {row - 1, column, kBelowLit, kAboveLit},
                          {row, column + 1, kLeftLit, kRightLit},
                          {row + 1, column, kAboveLit, kBelowLit}};
    if (!show) {
        // Lighting cell (2, 3) adds kRightLit to (2, 2) and kBelowLit to (1, 3), provided those
        // are dark.
        for (const Side& side : sides)
            if (isDarkCell(side.row, side.column)) cell(side.row, side.column) |= side.bitForThisCell;
        cell(row, column) = kLit;
        return;
    }
    int mask = 0;
    for (const Side& side : sides) {
        if (!isInside(side.row, side.column)) continue;
        int& neighbour = cell(side.row, side.column);
        // A lit neighbour must stay exactly kLit: -1 with bit 4 cleared is -5, which would count
        // as dark.
        if (neighbour == kLit)
            mask |= side.bitForNeighbour;
        else
            neighbour &= ~side.bitForThisCell;
    }
    cell(row, column) = mask;
}

void TileOverlay::showAllOverlays() { std::fill(cells.begin(), cells.end(), 0); }

void TileOverlay::hideAllOverlays() { std::fill(cells.begin(), cells.end(), kLit); }

int TileOverlay::getType(int mask) {
    if (!checkAssert(mask <= kLargestMask, "E787898909", GAME_SOURCE("TileOverlay"), "getType", 41)) return 0;
    // Only two lit sides that meet at a corner give a cut: 3 (left and above) cuts the top left,
    // while 5 (left and right) and 7 (three sides) give 0.
    switch (mask) {
        case kLeftLit | kAboveLit: return kTopLeft;
        case kAboveLit | kRightLit: return kTopRight;
        case kLeftLit | kBelowLit: return kBottomLeft;
        case kRightLit | kBelowLit: return kBottomRight;
        default: return 0;
    }
}

void TileOverlay::draw(Renderer& renderer, const AffineTransform& transform) {
    // onDraw takes no arguments and reads these two fields, so they are set before the command is
    // added.
    renderer_ = &renderer;
    drawTransform_ = transform;
    // Capturing only `this` keeps the command free of heap storage.
    renderer.addCustomCommand(getGlobalZOrder(), [this] { onDraw(); });
}

void TileOverlay::onDraw() {
    const Size& size = getContentSize();
    float x0 = offsetX;
    float x1 = offsetX + columns * cellWidth;
    float y0 = offsetY;
    float y1 = offsetY + rows * cellHeight;
    // The frame around the grid.
    drawRectangle(0, 0, x0, size.height);
    // The side strips run the full height and the other two fit between them, so nothing is
    // painted twice and a half-transparent colour stays even.
    drawRectangle(x1, 0, size.width, size.height);
    drawRectangle(x0, y1, x1, size.height);
    drawRectangle(x0, 0, x1, y0);

    for (int row = 0; row < rows; ++row) {
        const int* states = &cells[row * columns];
        // Row 0 is the top one: with y1 at 800 and cells 80 high it spans 720 to 800.
        float bottom = y1 - (row + 1) * cellHeight;
        float top = bottom + cellHeight;
        int column = 0;
        while (column < columns) {
            if (states[column] == kLit) {
                ++column;
                continue;
            }
            // For the states 0, 4, -1, 1 the runs are columns 0 to 1 and column 3 alone.
            int last = column;
            while (last + 1 < columns && states[last + 1] != kLit) ++last;
            drawRun(column, last, states, bottom, top);
            column = last + 1;
        }
    }
}

void TileOverlay::drawRun(int first, int last, const int* states, float bottom, float top) {
    auto left = [&](int column) { return offsetX + column * cellWidth; };
    // Inside a run both side neighbours are dark, so a left cut can occur only at the first cell
    // and a right cut only at the last. A run from 2 to 5 with both ends cut leaves columns 3 to 4
    // for the rectangle.
    int start = first;
    int end = last;
    // A bevelled end is drawn alone and the rest of the run as one rectangle;
    // a one-cell run whose left end was bevelled is then done.
    int firstType = getType(states[first]);
    if (firstType == kTopLeft || firstType == kBottomLeft) {
        drawBevelled(firstType, left(first), bottom, left(first) + cellWidth, top);
        ++start;
    }
    int lastType = start <= end ? getType(states[last]) : 0;
    if (lastType == kTopRight || lastType == kBottomRight) {
        drawBevelled(lastType, left(last), bottom, left(last) + cellWidth, top);
        --end;
    }
    if (start <= end) drawRectangle(left(start), bottom, left(end) + cellWidth, top);
}

void TileOverlay::drawBevelled(int type, float l, float b, float r, float t) {
    const Point fans[][5] = {
        {{r, b}, {l, b}, {l, t - kBevel}, {l + kBevel, t}, {r, t}},  // top-left cut
        {{l, b}, {l, t}, {r - kBevel, t}, {r, t - kBevel}, {r, b}},  // top-right cut
        {{r, t}, {r, b}, {l + kBevel, b}, {l, b + kBevel}, {l, t}},  // bottom-left cut
        {{l, t}, {r, t}, {r, b + kBevel}, {r - kBevel, b}, {l, b}},  // bottom-right cut
    };
    drawFan(fans[type - kTopLeft], 5);
}

void TileOverlay::drawRectangle(float left, float bottom, float right, float top) {
    const Point fan[] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
    drawFan(fan, 4);
}

void TileOverlay::drawFan(const Point* points, std::size_t count) {
    const Color3B& c = getDisplayedColor();
    // Colour and opacity are read when drawing, so a fade of the node shows without any change to
    // the cells.
    Color4F color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, getDisplayedOpacity() / 255.0f);
    renderer_->drawPrimitives(PrimitiveMode::TriangleFan, points, count, color, drawTransform_);
}
