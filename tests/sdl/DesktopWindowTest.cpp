#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/sdl/DesktopWindow.h"

// A plain window manager resizes past the minimum that SDL asked it to keep
// (here: SDL's own minimum lowered, as such a manager ignores it). The
// window goes back to its minimum at the next size change, and remembers that.
TEST(DesktopWindow, ASizeBelowTheMinimumFromTheWindowManagerIsUndone) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        DesktopWindow window;
        ASSERT_TRUE(window.open("Pellory", Size(393, 700), WindowSettings()));
        const struct {
            int width;
            int height;
            int keptWidth;
            int keptHeight;
        } cases[] = {
            {60, 60, DesktopWindow::kMinimumWidth, DesktopWindow::kMinimumHeight},
            {500, 100, 500, DesktopWindow::kMinimumHeight},
            {100, 800, DesktopWindow::kMinimumWidth, 800},
            {300, 500, 300, 500},
        };
        for (const auto& c : cases) {
            SDL_SetWindowMinimumSize(window.get(), 1, 1);
            SDL_SetWindowSize(window.get(), c.width, c.height);
            window.noteSizeChanged();
            Size now = window.getSizeInPoints();
            EXPECT_EQ(now.width, c.keptWidth) << c.width << " x " << c.height;
            EXPECT_EQ(now.height, c.keptHeight) << c.width << " x " << c.height;
            EXPECT_EQ(window.getSettings().width, c.keptWidth);
            EXPECT_EQ(window.getSettings().height, c.keptHeight);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
