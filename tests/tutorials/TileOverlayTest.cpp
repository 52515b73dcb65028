/*
 * Checks which cells of the overlay count as lit, the neighbour mask each dark cell keeps, and the
 * polygons drawn from both. A recording render backend replaces the director's, so a test lights
 * cells, steps one frame and compares the recorded fans point by point. Rows count from the top of
 * the grid while world y grows upwards, so row 0 spans y 160 to 230. Every full drawing starts
 * with four rectangles around the grid, which the expected fan counts include.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/render/CountingRenderBackend.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "tutorials/TileOverlay.h"

namespace {
// Keeps every primitive of the frame being drawn, in world points.
class FanRecorder : public CountingRenderBackend {
public:
    std::vector<std::vector<Point>> fans;

    void beginFrame(const FrameInfo& frame, const Color4B& clear) override {
        // Without this the fans of earlier frames would add up and the counts would hold for the
        // first drawing only.
        fans.clear();
        CountingRenderBackend::beginFrame(frame, clear);
    }
    void drawPrimitives(PrimitiveMode mode, const Point* points, std::size_t count, const Color4F& color) override {
        EXPECT_EQ(mode, PrimitiveMode::TriangleFan);
        fans.emplace_back(points, points + count);
        CountingRenderBackend::drawPrimitives(mode, points, count, color);
    }
    // An uncut piece is a rectangle of four points; cutting one corner replaces that point by two,
    // so five points mark a bevelled cell.
    std::vector<std::vector<Point>> bevelled() const {
        std::vector<std::vector<Point>> five;
        for (const auto& fan : fans)
            if (fan.size() == 5) five.push_back(fan);
        return five;
    }
};

// A 3 × 3 grid of 70-point cells whose bottom-left corner is at (10, 20).
struct TileOverlayTest : EngineFixture {
    TileOverlay* overlay = nullptr;
    FanRecorder* recorder = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        auto backend = std::make_unique<FanRecorder>();
        // The raw pointer has to be taken before the move, since the director owns the backend
        // afterwards.
        recorder = backend.get();
        director().setRenderBackend(std::move(backend));
        overlay = TileOverlay::create(3, 3, 70, 70);
        overlay->setOffset(10, 20);
        overlay->setContentSize(Size(540, 960));
        scene()->addChild(overlay);
    }
    void light(const std::vector<std::pair<int, int>>& cells) {
        for (const auto& cell : cells) overlay->setShowOverlay(cell.first, cell.second, false);
    }
    void draw() { step(); }
};

TEST_F(TileOverlayTest, CornerTypesOfEveryMask) {
    // The bits are 1 for left, 2 for above, 4 for right and 8 for below. Only two neighbours that
    // meet at a corner give a type: 3, 6, 9 and 12 map to 1, 2, 3 and 4. Opposite pairs such as 5
    // and 10, single neighbours and three or more give 0.
    const int types[16] = {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 0};
    for (int mask = 0; mask < 16; ++mask) EXPECT_EQ(TileOverlay::getType(mask), types[mask]) << mask;
    LogCapture log;
    // Four bits end at 15, so 16 is reported as an assertion and still answered with 0.
    EXPECT_EQ(TileOverlay::getType(16), 0);
    EXPECT_EQ(log.assertions(), std::vector<std::string>{"E787898909"});
    EXPECT_TRUE(log.hasError("jni/../../Classes/TileOverlay function:getType line:41"));
}

TEST_F(TileOverlayTest, AnLOfThreeCellsBevelsTheDarkCornerCell) {
    light({{0, 0}, {0, 1}, {1, 1}});
    EXPECT_EQ(overlay->getCellState(1, 0), TileOverlay::kAboveLit | TileOverlay::kRightLit);
    EXPECT_EQ(TileOverlay::getType(overlay->getCellState(1, 0)), 2);
    EXPECT_EQ(overlay->getCellState(0, 2), TileOverlay::kLeftLit);
    EXPECT_EQ(overlay->getCellState(1, 2), TileOverlay::kLeftLit);
    EXPECT_EQ(overlay->getCellState(2, 1), TileOverlay::kAboveLit);
    // Its neighbours (1,0) and (2,1) are both dark; the lit cell (1,1) touches it only diagonally
    // and sets no bit.
    EXPECT_EQ(overlay->getCellState(2, 0), 0);
    EXPECT_FALSE(overlay->isShowOverlay(0, 0));
    EXPECT_TRUE(overlay->isShowOverlay(1, 0));

    draw();
    // The frame, (0,2), (1,0) cut at its top right, (1,2), and row 2 as one piece.
    EXPECT_EQ(recorder->fans.size(), 8u);
    // Cell (1,0) spans x 10 to 80 and y 90 to 160. Its corner (80,160) gives way to (60,160) and
    // (80,140), 20 points along each edge.
    const std::vector<std::vector<Point>> cut = {{{10, 90}, {10, 160}, {60, 160}, {80, 140}, {80, 90}}};
    EXPECT_EQ(recorder->bevelled(), cut);
    EXPECT_EQ(recorder->getLastFrame().primitiveBatches, 8u);
}

TEST_F(TileOverlayTest, EachConcaveCornerGetsItsBevel) {
    // The middle cell (1,1) spans x 80..150 and y 90..160.
    struct Case {
        std::vector<std::pair<int, int>> lit;
        int mask;
        std::vector<Point> fan;
    } cases[] = {
        {{{0, 0}, {0, 1}, {1, 0}}, 3, {{150, 90}, {80, 90}, {80, 140}, {100, 160}, {150, 160}}},
        {{{0, 1}, {0, 2}, {1, 2}}, 6, {{80, 90}, {80, 160}, {130, 160}, {150, 140}, {150, 90}}},
        {{{1, 0}, {2, 0}, {2, 1}}, 9, {{150, 160}, {150, 90}, {100, 90}, {80, 110}, {80, 160}}},
        {{{1, 2}, {2, 2}, {2, 1}}, 12, {{80, 160}, {150, 160}, {150, 110}, {130, 90}, {80, 90}}},
    };
    for (const Case& c : cases) {
        // Darkening everything first clears the masks of the previous case, so the mask read below
        // comes from this case's cells alone.
        overlay->showAllOverlays();
        light(c.lit);
        EXPECT_EQ(overlay->getCellState(1, 1), c.mask);
        draw();
        EXPECT_EQ(recorder->bevelled(), std::vector<std::vector<Point>>{c.fan}) << c.mask;
    }
}

TEST_F(TileOverlayTest, ALoneHoleIsSquareAndDarkeningRestoresTheMasks) {
    light({{1, 1}});
    draw();
    // Frame, the top row, the two cells beside the hole, the bottom row.
    EXPECT_EQ(recorder->fans.size(), 8u);
    // Each neighbour of the hole has a single lit side, and a bevel takes two.
    EXPECT_TRUE(recorder->bevelled().empty());

    light({{0, 1}});
    overlay->setShowOverlay(0, 1, true);
    overlay->setShowOverlay(1, 1, true);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) EXPECT_EQ(overlay->getCellState(row, column), 0);

    // Darkening a cell between lit ones gives it their bits back.
    light({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // (1,0) and (0,1) are still lit, so the mask must be rebuilt as 1 + 2 = 3. At the same time
    // (1,2) and (2,1) lose the bit that (1,1) had given them.
    overlay->setShowOverlay(1, 1, true);
    EXPECT_EQ(overlay->getCellState(1, 1), TileOverlay::kLeftLit | TileOverlay::kAboveLit);
    EXPECT_EQ(overlay->getCellState(1, 2), 0);
    EXPECT_EQ(overlay->getCellState(2, 1), 0);
}

TEST_F(TileOverlayTest, AllLitLeavesOnlyTheFrame) {
    overlay->hideAllOverlays();
    draw();
    // The grid ends at 10 + 210 = 220 and 20 + 210 = 230. The side strips take the full height and
    // the other two only fill the width between them, so no point is covered twice.
    const std::vector<std::vector<Point>> frame = {
        {{0, 0}, {0, 960}, {10, 960}, {10, 0}},
        {{220, 0}, {220, 960}, {540, 960}, {540, 0}},
        {{10, 230}, {10, 960}, {220, 960}, {220, 230}},
        {{10, 0}, {10, 20}, {220, 20}, {220, 0}},
    };
    EXPECT_EQ(recorder->fans, frame);
    EXPECT_EQ(recorder->getLastFrame().primitiveVertices, 16u);

    overlay->setShowOverlay(5, 5, true);  // outside the grid: nothing
    EXPECT_FALSE(overlay->isShowOverlay(5, 5));
    overlay->showAllOverlays();
    draw();
    // Four frame pieces and one piece for each of the three fully dark rows.
    EXPECT_EQ(recorder->fans.size(), 7u);
}
}  // namespace
