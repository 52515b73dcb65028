#pragma once

#include <string_view>
#include <vector>

// Cuts a text into lines and a line into fields, without the C++ library's
// streams (whose locale machinery the browser's module would carry for
// this alone). The views point into the text given.

// The lines at each '\n', without it: "a\n\nb" is "a", "" and "b"; a last
// line break ends the last line and starts none; a '\r' stays in its line.
std::vector<std::string_view> splitLines(std::string_view text);

// The fields between separators: "a\t\tb" is "a", "" and "b"; as with
// lines, a last separator starts no field, and an empty line has none.
std::vector<std::string_view> splitFields(std::string_view line, char separator);

// Reads a whole field as a decimal integer: false for an empty field, one
// with anything after the number, or one outside int's range.
bool parseInt(std::string_view field, int& value);
