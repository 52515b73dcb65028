#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "common/RectangleNode.h"
#include "sdl/PictureTestSupport.h"
#include "tutorials/TileOverlay.h"

namespace {
// A 5 × 3 grid of 30-point cells over a white page, darkened as the
// tutorials darken the board.
constexpr int kColumns = 5;
constexpr int kRows = 3;
constexpr float kCell = 30;
constexpr float kLeft = 5;
constexpr float kBottom = 3;
constexpr float kTop = kBottom + kRows * kCell;

using Cells = std::set<std::pair<int, int>>;

struct OverlayPictureTest : PictureTest {
    // Whether the page shows through at a point, worked out from the lit
    // cells alone; false with `unsure` set within a pixel of any edge.
    static bool expectedBright(const Cells& lit, float x, float y, bool& unsure) {
        unsure = false;
        auto near = [&](float a, float b) {
            if (std::fabs(a - b) < 1) unsure = true;
        };
        near(x, kLeft);
        near(x, kLeft + kColumns * kCell);
        near(y, kBottom);
        near(y, kTop);
        if (x < kLeft || x >= kLeft + kColumns * kCell || y < kBottom || y >= kTop) return false;
        int column = static_cast<int>((x - kLeft) / kCell);
        int row = static_cast<int>((kTop - y) / kCell);  // from the top
        float left = kLeft + column * kCell;
        float top = kTop - row * kCell;
        near(x, left);
        near(x, left + kCell);
        near(y, top);
        near(y, top - kCell);
        if (lit.count({row, column})) return true;
        bool litLeft = lit.count({row, column - 1}) > 0;
        bool litAbove = lit.count({row - 1, column}) > 0;
        bool litRight = lit.count({row, column + 1}) > 0;
        bool litBelow = lit.count({row + 1, column}) > 0;
        // A dark cell with exactly two lit neighbours meeting at a corner
        // loses that corner up to a diagonal 20 points along each edge.
        float dx = -1;
        float dy = -1;
        if (litLeft && litAbove && !litRight && !litBelow) dx = x - left, dy = top - y;
        if (litAbove && litRight && !litLeft && !litBelow) dx = left + kCell - x, dy = top - y;
        if (litLeft && litBelow && !litAbove && !litRight) dx = x - left, dy = y - (top - kCell);
        if (litRight && litBelow && !litLeft && !litAbove) dx = left + kCell - x, dy = y - (top - kCell);
        if (dx < 0) return false;
        if (std::fabs(dx + dy - TileOverlay::kBevel) < 1.5f) unsure = true;
        return dx + dy < TileOverlay::kBevel;
    }
};

TEST_F(OverlayPictureTest, TheOverlayLeavesExactlyTheLitCellsBright) {
    RectangleNode* page = RectangleNode::create(true);
    page->setContentSize(Size(kWidth, kHeight));
    scene()->addChild(page);
    TileOverlay* overlay = TileOverlay::create(kColumns, kRows, kCell, kCell);
    overlay->setOffset(kLeft, kBottom);
    overlay->setContentSize(Size(kWidth, kHeight));
    overlay->setColor(Color3B(16, 16, 16));
    overlay->setOpacity(192);
    scene()->addChild(overlay);
    // Two Ls: one with its concave corner at the top right of (1,0), one at
    // the bottom right of (1,3).
    const Cells lit = {{0, 0}, {0, 1}, {1, 1}, {1, 4}, {2, 4}, {2, 3}};
    for (const auto& cell : lit) overlay->setShowOverlay(cell.first, cell.second, false);

    Image frame = renderFrame();
    int checked = 0;
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            bool unsure = false;
            bool bright = expectedBright(lit, x + 0.5f, y + 0.5f, unsure);
            if (unsure) continue;
            ++checked;
            Color4B c = pixelAt(frame, x, y);
            bool seenBright = c.r > 200 && c.g > 200 && c.b > 200;
            bool seenDark = c.r < 100 && c.g < 100 && c.b < 100;
            if (bright ? !seenBright : !seenDark) ++wrong;
        }
    EXPECT_GT(checked, kWidth * kHeight * 3 / 4);
    // The message, and so the written frame, only comes when the check fails.
    EXPECT_EQ(wrong, 0) << "the frame is in " << PictureCompare::writeCandidate(frame, "overlay-lit-cells");
}
}  // namespace
