#pragma once

#include "engine/base/Geometry.h"

// The size, in points, the game is laid out for: the desktop window opens at
// it, and a computer's browser lays the game out for it too (app/web/index.html
// says it again; a phone's browser uses the phone's screen). Larger or
// other-shaped outputs show it fitted, between bars.
constexpr int kGameFrameWidth = 393;
constexpr int kGameFrameHeight = 700;

inline Size gameFrameSize() { return Size(kGameFrameWidth, kGameFrameHeight); }
