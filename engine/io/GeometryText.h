#pragma once

#include <string>

#include "engine/base/Geometry.h"

// Points, sizes and rectangles written as text in dictionary files:
// "{x,y}", "{w,h}" and "{{x,y},{w,h}}". Blanks around the parts are allowed;
// anything else, or a number that is not finite, makes the parse fail.
bool parsePointText(const std::string& text, Point& out);
bool parseSizeText(const std::string& text, Size& out);
bool parseRectText(const std::string& text, Rect& out);
