/*
 * Checks that each item icon on the start panel stands inside the gap left for it in the tip text.
 * For each level the panel is built under many random seeds, and each new tip is laid out again
 * here with the label's font and width to find its gaps. The icons' animated boxes are then
 * brought into the label's space and compared with those gaps and with the rasterized letters. The
 * number of different tips met per level is checked as well.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/RectangleNode.h"
#include "engine/base/EngineObject.h"
#include "engine/render/FontRasterizer.h"
#include "engine/scene/Label.h"
#include "engine/render/TextLineBreaker.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "layout/RealContent.h"
#include "layout/ScreenBox.h"
#include "levelplay/StartGameTarget.h"
#include "levelplay/UserData.h"

namespace {

// The start panel's tips laid out with the real font as the label lays
// them out: lines broken by the engine's line breaker at the label's width
// and centred in it, one line skip apart. Each run of eight spaces is a gap
// that an item icon must stand in, whole, covering no letter.
constexpr int kLevels = 100;
constexpr int kRun = 8;
constexpr float kFrame = 1.0f / 60;
// The draws of a level with a choice of tips: enough to meet every one.
constexpr int kDraws = 64;
// An icon's edge may blend into a letter's faint fringe, no more.
constexpr int kInk = 96;

// A run of spaces on one broken line: the line counts from 0 at the top, the edges run from the
// label's left side.
struct Gap {
    int line;
    float left;
    float right;
};

struct TipLayout {
    std::vector<std::string> lines;
    std::vector<Gap> gaps;
    float lineSkip = 0;
    float fontHeight = 0;
    Size size;
};

class TipLayoutTest : public ::testing::Test {
protected:
    // Takes a zero-based level, which must be current before the panel is created, since the tip
    // depends on it.
    static StartGameTarget* panelFor(int levelIndex) {
        theUserData.setCurrentLevel(levelIndex);
        StartGameTarget* panel = StartGameTarget::create();
        if (panel) panel->construct(nullptr, 1000, 0, 20);
        return panel;
    }

    // Clearing the dimensions measures the text as one free line, without wrapping. Empty text or
    // a failed measurement counts as width 0.
    static float widthOf(const std::string& text, const TextStyle& style) {
        TextStyle line = style;
        line.dimensions = Size::kZero;
        Size size;
        return text.empty() || !FontRasterizer::getInstance()->measure(text, line, size) ? 0 : size.width;
    }

    static TextStyle tipStyle(const Label* label) {
        TextStyle style;
        style.fontFile = "fonts/Marker Felt.ttf";
        style.fontSize = 35;
        style.dimensions = label->getDimensions();
        style.hAlign = label->getHorizontalAlignment();
        return style;
    }

    // Lines, gaps and sizes in the label's own space (y up from its bottom).
    static TipLayout layOut(const Label* label) {
        const std::string& text = label->getString();
        const TextStyle style = tipStyle(label);
        TipLayout layout;
        // Widths are cut to whole numbers for the breaker; breaking by any other measure could
        // move a gap to another line than the label shows.
        TextLineBreaker breaker([&style](const std::string& s) { return static_cast<int>(widthOf(s, style)); });
        breaker.breakLines(text, static_cast<int>(style.dimensions.width), layout.lines);
        Size one, two;
        TextStyle free = style;
        free.dimensions = Size::kZero;
        FontRasterizer::getInstance()->measure("A", free, one);
        FontRasterizer::getInstance()->measure("A\nA", free, two);
        layout.fontHeight = one.height;
        // The height a second line adds: if one line were 40 high and two were 75, the skip would
        // be 35.
        layout.lineSkip = two.height - one.height;
        layout.size = label->getContentSize();

        const std::string run(kRun, ' ');
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            const std::string& line = layout.lines[i];
            float left = static_cast<float>(static_cast<int>(layout.size.width - widthOf(line, style)) / 2);
            // The search goes on after the whole run, so sixteen spaces in a row make two gaps.
            // Both edges are measured as the width of the line up to that point.
            for (std::size_t at = line.find(run); at != std::string::npos; at = line.find(run, at + kRun))
                layout.gaps.push_back({static_cast<int>(i), left + widthOf(line.substr(0, at), style),
                                       left + widthOf(line.substr(0, at + kRun), style)});
        }
        return layout;
    }

    static float lineMiddle(const TipLayout& layout, int line) {
        return layout.size.height - line * layout.lineSkip - layout.fontHeight / 2;
    }

    // The icon's reach over its idle loop, in the label's space.
    static Rect iconBox(SkeletonAnimation* icon, const Label* label) {
        // Unites the boxes of 120 frames, two seconds of animation, because an icon that fits in
        // one pose may reach out of its gap in another. This moves the icon's animation on.
        Rect reach;
        for (int i = 0; i < 120; ++i) {
            icon->update(kFrame);
            reach = ScreenBox::unite(reach, icon->getSkeletonBoundingBox());
        }
        // The skeleton's box is in its parent's space, so the label's bottom left corner is
        // subtracted. This holds while label and icon share a parent and the label is neither
        // scaled nor turned.
        Point origin = label->getPosition() - Point(label->getAnchorPoint().x * label->getContentSize().width,
                                                    label->getAnchorPoint().y * label->getContentSize().height);
        return Rect(reach.origin - origin, reach.size);
    }

    // Letter pixels of the tip under the box.
    static int inkUnder(const Label* label, const Rect& box) {
        Image image;
        // The caller reports anything but 0, so the -1 of a failed rasterization also shows up as
        // a fault.
        if (!FontRasterizer::getInstance()->rasterize(label->getString(), tipStyle(label), 1, image)) return -1;
        int count = 0;
        for (int row = 0; row < image.height; ++row)
            for (int column = 0; column < image.width; ++column) {
                // Tests the pixel's centre and turns the row over, as image rows run from the top:
                // in an image 100 high, row 0 lies at y 99.5.
                float x = column + 0.5f, y = image.height - row - 0.5f;
                if (x < box.getMinX() || x > box.getMaxX() || y < box.getMinY() || y > box.getMaxY()) continue;
                // Pixels take four bytes each, and the fourth, the alpha, tells how strongly the
                // letter covers it.
                if (image.pixels[(static_cast<std::size_t>(row) * image.width + column) * 4 + 3] >= kInk) ++count;
            }
        return count;
    }

    // Every fault of one tip, one a line.
    static std::string check(StartGameTarget* panel) {
        Label* label = panel->getTipLabel();
        TipLayout layout = layOut(label);
        std::string faults;
        auto fault = [&faults](const std::string& line) { faults += "\n  " + line; };
        // Confirms that the lines worked out here are those the label shows; three lines must be
        // two skips and one font height tall. Otherwise the gaps below would be in the wrong
        // places.
        if (layout.size.height != (layout.lines.size() - 1) * layout.lineSkip + layout.fontHeight)
            fault("the label is not laid out as its lines: height " + std::to_string(layout.size.height));
        std::vector<SkeletonAnimation*> icons;
        for (SceneNode* child : panel->getContainer()->getChildren())
            if (auto* icon = dynamic_cast<SkeletonAnimation*>(child)) icons.push_back(icon);
        if (icons.size() != layout.gaps.size())
            fault(std::to_string(icons.size()) + " icons for " + std::to_string(layout.gaps.size()) + " gaps");
        std::set<std::size_t> taken;
        for (SkeletonAnimation* icon : icons) {
            Rect box = iconBox(icon, label);
            Point centre(box.getMidX(), box.getMidY());
            // The number of gaps serves as the mark for no gap found, since valid indices stop
            // below it.
            std::size_t home = layout.gaps.size();
            for (std::size_t g = 0; g < layout.gaps.size(); ++g) {
                float middle = lineMiddle(layout, layout.gaps[g].line);
                // Only the icon's centre chooses its gap; whether its sides fit is judged
                // separately, so a wide icon is reported against the gap it belongs to.
                bool onLine = std::abs(centre.y - middle) <= layout.fontHeight / 2;
                if (onLine && centre.x >= layout.gaps[g].left && centre.x <= layout.gaps[g].right) home = g;
            }
            std::string where = "icon " + ScreenBox::describe(box);
            if (home == layout.gaps.size()) {
                fault(where + " stands in no gap");
                continue;
            }
            const Gap& gap = layout.gaps[home];
            // The insertion fails when an earlier icon already has this gap, which equal counts of
            // icons and gaps would not reveal.
            if (!taken.insert(home).second) fault(where + " shares its gap with another icon");
            if (box.getMinX() < gap.left || box.getMaxX() > gap.right)
                fault(where + " is wider than its gap on line " + std::to_string(gap.line + 1) + " [x " +
                      std::to_string(gap.left) + ".." + std::to_string(gap.right) + "]");
            if (int ink = inkUnder(label, box); ink != 0) fault(where + " covers " + std::to_string(ink) + " letter pixels");
        }
        // An empty result means no fault; otherwise the tip and its broken lines go ahead of the
        // faults to show where each gap fell.
        if (faults.empty()) return faults;
        std::string lines;
        for (const std::string& line : layout.lines) lines += "\n  | " + line;
        return "\"" + label->getString() + "\"" + lines + faults;
    }

private:
    // Built before each test body, so the fonts, the director and a fresh progress record are
    // ready when the first panel is made.
    RealContent content_{Size(540, 960)};
};

TEST_F(TipLayoutTest, EveryIconStandsInItsGap) {
    std::set<std::string> checked;
    for (int level = 0; level < kLevels; ++level) {
        std::set<std::string> seen;
        for (int draw = 0; draw < kDraws; ++draw) {
            // Seeding by the draw number, before the panel picks its tip, makes each run meet the
            // same tips.
            srand48(draw);
            StartGameTarget* panel = panelFor(level);
            ASSERT_NE(panel, nullptr);
            const std::string& text = panel->getTipLabel()->getString();
            seen.insert(text);
            // The key joins text and level, so the slow check runs once for each tip of a level,
            // yet again when another level shows the same text.
            if (checked.insert(text + "@" + std::to_string(level)).second) {
                std::string faults = check(panel);
                EXPECT_TRUE(faults.empty()) << "level " << level + 1 << ": " << faults;
            }
            // Frees the panels of this draw before the next one. The panel and the text reference,
            // which points into its label, must not be used after this.
            AutoreleasePool::getInstance().drain();
        }
        // A level with a fixed tip shows it at every draw; the time levels
        // draw from four, the rest from five.
        std::size_t expected = seen.size() == 1 ? 1 : (level == 31 || level == 32 || level == 35 || level == 38) ? 4 : 5;
        // The levels listed above count from zero, so 31 there is the level printed here as 32.
        EXPECT_EQ(seen.size(), expected) << "level " << level + 1;
    }
}

}  // namespace
