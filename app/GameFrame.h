#pragma once

#include "engine/base/Geometry.h"

// The size, in points, the game is laid out for: the desktop window opens at
// it, and the browser page keeps its shape (app/web/index.html says it again
// in its style). Larger or other-shaped outputs show it fitted, between bars.
constexpr int kGameFrameWidth = 393;
constexpr int kGameFrameHeight = 700;

inline Size gameFrameSize() { return Size(kGameFrameWidth, kGameFrameHeight); }
