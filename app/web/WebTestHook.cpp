// What the browser test reads of the running game, as JSON: the screen on
// show, where its buttons are, the board of a level and the stored progress.
// Places are fractions of the canvas from its top left corner, so the test
// can turn them into page points whatever size the page gave the canvas.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <typeinfo>

#include "board/Board.h"
#include "board/Item.h"
#include "board/ItemType.h"
#include "controls/AbstractButton.h"
#include "engine/render/FontRasterizer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "levelplay/MainGameScene.h"
#include "levelplay/UserData.h"
#include "tutorials/Shape.h"
#include "tutorials/TouchBlocker.h"

namespace {
// The levels of the first map page.
constexpr int kReportedLevels = 20;

class StateWriter {
public:
    std::string write() {
        Director& director = Director::getInstance();
        Scene* scene = director.getRunningScene();
        SceneNode* screen = scene && !scene->isTransition() && !scene->getChildren().empty()
                                ? scene->getChildren().front()
                                : nullptr;
        text_ = "{\"frames\":" + std::to_string(director.getTotalFrames());
        // Pictures the last frame drew that had not come yet.
        text_ += ",\"waitingPictures\":" + std::to_string(director.getRenderer().getLastFrameStats().waitingPictures);
        text_ += ",\"screen\":\"" + (screen ? className(*screen) : std::string()) + "\"";
        text_ += ",\"buttons\":[";
        first_ = true;
        if (screen) writeButtons(*screen);
        text_ += "]";
        auto* level = dynamic_cast<MainGameScene*>(screen);
        if (level && level->getBoard()) writeLevel(*level);
        writeProgress();
        text_ += "}";
        return text_;
    }

private:
    // The screens are classes at namespace scope, whose type names are the
    // name's length and the name ("13MainMenuScene"); the C++ library's
    // demangler would add 50 KB to the module for this alone.
    static std::string className(const SceneNode& node) {
        const char* name = typeid(node).name();
        char* rest = nullptr;
        unsigned long length = std::strtoul(name, &rest, 10);
        return rest != name && std::strlen(rest) == length ? std::string(rest) : std::string(name);
    }

    // Converts a world point to output pixels and divides by the output size. On an 800 x 600
    // output, pixel (200, 150) becomes "x":0.2500,"y":0.2500.
    void writePlace(const Point& world) {
        const Director& director = Director::getInstance();
        Point pixel = director.getViewport().designToOutput(world);
        Size pixels = director.getOutputSize();
        double x = pixel.x / pixels.width;
        double y = pixel.y / pixels.height;
        char place[64];
        std::snprintf(place, sizeof place, "\"x\":%.4f,\"y\":%.4f", x, y);
        text_ += place;
    }

    void separate() {
        if (!first_) text_ += ",";
        first_ = false;
    }

    // Walks the tree depth first. A hidden node is skipped with everything below it, and the
    // children of a button are searched too. The comma state carries over through the recursion,
    // so nested buttons are separated correctly.
    void writeButtons(const SceneNode& node) {
        for (SceneNode* child : node.getChildren()) {
            if (!child->isVisible()) continue;
            if (auto* button = dynamic_cast<AbstractButton*>(child)) {
                const Size& size = button->getContentSize();
                separate();
                text_ += "{\"id\":" + std::to_string(button->getActionID()) + ",";
                // The centre is taken in the button's own coordinates, then converted, so the
                // transforms of its parents are included.
                writePlace(button->convertToWorldSpace(Point(size.width / 2, size.height / 2)));
                text_ += "}";
            }
            writeButtons(*child);
        }
    }

    // Where a touch may begin: anywhere on a board that takes touches, or
    // only where a tutorial's touch filter lets it through.
    static bool isOpen(const MainGameScene& level, const Board& board, const Point& world) {
        // The first touch filter among the level's direct children decides alone; the board's own
        // flag counts only when there is none. A filter without a shape for beginning touches
        // leaves the cell closed.
        for (SceneNode* child : level.getChildren())
            if (auto* filter = dynamic_cast<TouchBlocker*>(child))
                return filter->isTouchEnabled() && filter->getBeganShape() &&
                       filter->getBeganShape()->containPoint(world);
        return board.getTouchEnable();
    }

    // Cells are written row by row, empty ones included, so a board of 7 rows and 7 columns gives
    // 49 entries.
    void writeLevel(const MainGameScene& level) {
        const Board& board = *level.getBoard();
        text_ += ",\"level\":{\"score\":" + std::to_string(level.getScore());
        text_ += ",\"moves\":" + std::to_string(level.getCurrentMove());
        text_ += std::string(",\"ending\":") + (level.isEnding() ? "true" : "false");
        text_ += ",\"cells\":[";
        first_ = true;
        for (int row = 0; row < board.getRows(); ++row)
            for (int column = 0; column < board.getColumns(); ++column) {
                Item* item = board.getItem(row, column);
                // Settled: in its cell and free to be linked.
                bool settled = item && item->isAvailable() &&
                               item->getPosition().distance(board.getCellCentre(row, column)) < 1;
                separate();
                text_ += "{\"row\":" + std::to_string(row) + ",\"column\":" + std::to_string(column);
                // -1 stands for an empty cell or an item without a type.
                text_ += ",\"kind\":" + std::to_string(item && item->getItemType() ? item->getItemType()->getID() : -1);
                Point centre = board.getWorldPosition(row, column);
                text_ += std::string(",\"settled\":") + (settled ? "true" : "false");
                text_ += std::string(",\"open\":") + (isOpen(level, board, centre) ? "true" : "false") + ",";
                writePlace(centre);
                text_ += "}";
            }
        text_ += "]}";
    }

    void writeProgress() {
        text_ += ",\"stars\":[";
        for (int level = 0; level < kReportedLevels; ++level) {
            // The index decides the comma here, so the shared comma state is left alone.
            if (level > 0) text_ += ",";
            text_ += std::to_string(theUserData.getNumberOfStars(level));
        }
        text_ += "]";
        text_ += std::string(",\"soundOn\":") + (theUserData.isSoundOn() ? "true" : "false");
    }

    std::string text_;
    bool first_ = true;
};
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* pelloryTestState() {
    // Static, so that the returned pointer outlives the call. The next call overwrites the text,
    // so a caller must copy it before asking again.
    static std::string state;
    state = StateWriter().write();
    return state.c_str();
}

// A few labels as the game's font rasteriser gives them: measured and drawn
// sizes, how many pixels are the fill's white and the outline's black, and
// how many partly covered ones are neither (a white text's edges must stay
// white, only fainter), so the test sees the browser's text drawn and laid
// out as on the desktop.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pelloryTestText() {
    struct Case {
        const char* text;
        const char* font;
        float size;
        int outline;
        float scale;
    };
    static const Case kCases[] = {
        {"Level 12", "fonts/Marker Felt.ttf", 30, 0, 1},
        {"Score", "fonts/Abduction.ttf", 36, 0, 3},
        {"TAP AND HOLD", "fonts/Marker Felt.ttf", 30, 2, 3},
    };
    static std::string result;
    FontRasterizer* rasterizer = FontRasterizer::getInstance();
    // Before the game starts there is no rasteriser yet.
    if (!rasterizer) return "null";
    result = "[";
    for (const Case& c : kCases) {
        TextStyle style;
        style.fontFile = c.font;
        style.fontSize = c.size;
        style.outlineWidth = c.outline;
        Size measured;
        Image image;
        if (result.size() > 1) result += ",";
        if (!rasterizer->measure(c.text, style, measured) || !rasterizer->rasterize(c.text, style, c.scale, image)) {
            result += "null";
            continue;
        }
        int fill = 0, stroke = 0, greyEdge = 0;
        for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
            const std::uint8_t* p = &image.pixels[i];
            bool white = p[0] > 240 && p[1] > 240 && p[2] > 240;
            if (p[3] < 250) {
                if (p[3] > 16 && !white && c.outline == 0) ++greyEdge;
                continue;
            }
            if (white) ++fill;
            if (p[0] < 15 && p[1] < 15 && p[2] < 15) ++stroke;
        }
        result += std::string("{\"text\":\"") + c.text + "\",\"measured\":[" +
                  std::to_string(static_cast<int>(measured.width)) + "," +
                  std::to_string(static_cast<int>(measured.height)) + "],\"image\":[" + std::to_string(image.width) +
                  "," + std::to_string(image.height) + "],\"fill\":" + std::to_string(fill) +
                  ",\"outline\":" + std::to_string(stroke) + ",\"greyEdge\":" + std::to_string(greyEdge) + "}";
    }
    result += "]";
    return result.c_str();
}
