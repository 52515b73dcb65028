/*
 * Checks how window size and fullscreen mode are kept in the settings store, and where the first
 * window is placed on a display. The fixture points the shared store at a temporary directory, so
 * tests can save, flush and read back real files. The placement test needs neither store nor
 * window: it passes rectangles to firstPlace() and compares the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/SettingsStore.h"
#include "engine/sdl/DesktopWindow.h"
#include "engine/sdl/WindowSettings.h"
#include "support/LogCapture.h"
#include "support/TemporaryDirectory.h"

namespace {
class WindowSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { store().setDataDirectory(directory_.path); }
    // Runs before the fixture's members are destroyed, so the shared store lets go of directory_
    // while it still exists.
    void TearDown() override { store().setDataDirectory(""); }

    static SettingsStore& store() { return SettingsStore::getInstance(); }
    static void put(const char* key, const std::string& text) {
        // Stores the characters alone, with no closing null byte.
        store().setBlob(key, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

private:
    TemporaryDirectory directory_;
};
}  // namespace

TEST_F(WindowSettingsTest, SizeAndFullscreenComeBackAfterAFlushAndStayOutOfTheProgressRecord) {
    WindowSettings saved;
    saved.width = 812;
    saved.height = 1044;
    saved.fullscreen = true;
    saved.save(store());
    ASSERT_TRUE(store().flush());
    store().setDataDirectory(store().getDataDirectory());  // read back from the file

    EXPECT_EQ(WindowSettings::load(store()), saved);
    std::vector<std::uint8_t> progress;
    // Window values must not create the "Data" entry, which belongs to game progress.
    EXPECT_FALSE(store().getBlob("Data", progress));
}

TEST_F(WindowSettingsTest, ValuesThatCannotBeReadFallBackToTheDefaults) {
    const char* const badSizes[] = {"", "393", "393x", "x700", "393x700x1", "393 x 700", "-393x700", "0x700",
                                    "393x99999", "393x700\n", "abc"};
    for (const char* text : badSizes) {
        // A new capture for each text, so an error logged for an earlier one cannot satisfy the
        // check below.
        LogCapture log;
        put(WindowSettings::kSizeKey, text);
        put(WindowSettings::kFullscreenKey, "yes");
        WindowSettings loaded = WindowSettings::load(store());
        EXPECT_FALSE(loaded.hasSize()) << '"' << text << '"';
        EXPECT_FALSE(loaded.fullscreen) << '"' << text << '"';
        EXPECT_TRUE(log.hasError("cannot be read"));
    }
    // Good values replace the bad ones in the same store, showing that a failed load does not
    // stick.
    put(WindowSettings::kSizeKey, "393x700");
    put(WindowSettings::kFullscreenKey, "0");
    WindowSettings good = WindowSettings::load(store());
    EXPECT_EQ(good.width, 393);
    EXPECT_EQ(good.height, 700);
}

TEST(DesktopWindowPlace, TheFirstWindowFitsTheDisplayItOpensOn) {
    struct PlaceCase {
        const char* name;
        SDL_Rect usable;
        WindowSettings settings;
        SDL_Rect expected;
    };
    const Size shape(393, 700);
    // With 600 units of height, 90 % is 540 and the width 393 x 540 / 700 = 303; centring gives x
    // = 248 and y = 30. Under the panel, 504 high gives 282.96, rounded to 283, and y = 40 + 28 =
    // 68. A display's own origin is added in, as in 1920 + 443 = 2363.
    const PlaceCase cases[] = {
        {"roomy display", {0, 0, 1920, 1050}, {}, {763, 175, 393, 700}},
        {"800 x 600: 90 % of the height at the design's shape", {0, 0, 800, 600}, {}, {248, 30, 303, 540}},
        {"a panel above the usable area", {0, 40, 800, 560}, {}, {258, 68, 283, 504}},
        {"the last size", {0, 0, 1920, 1050}, {1000, 800, false}, {460, 125, 1000, 800}},
        {"a last size larger than the display", {0, 0, 800, 600}, {1000, 800, false}, {0, 0, 800, 600}},
        {"a second display to the right", {1920, 0, 1280, 1024}, {}, {2363, 162, 393, 700}},
    };
    for (const PlaceCase& c : cases) {
        SDL_Rect place = DesktopWindow::firstPlace(c.usable, shape, c.settings);
        EXPECT_EQ(place.x, c.expected.x) << c.name;
        EXPECT_EQ(place.y, c.expected.y) << c.name;
        EXPECT_EQ(place.w, c.expected.w) << c.name;
        EXPECT_EQ(place.h, c.expected.h) << c.name;
        // The window's top left corner must stay on the usable area, clear of panels and
        // neighbouring displays.
        EXPECT_GE(place.x, c.usable.x) << c.name;
        EXPECT_GE(place.y, c.usable.y) << c.name;
    }
}
