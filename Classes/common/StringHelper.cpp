/*
 * Formats printf-style text through three entry points that check their arguments first and give
 * back zero or an empty text when a check fails. The two bounded ones share formatCut, which turns
 * the length vsnprintf wanted to write into the length actually kept.
 */
#include "common/StringHelper.h"

#include <cstdarg>
#include <cstdio>

#include "common/GameAssert.h"

namespace {
const char* const kSource = GAME_SOURCE("common/StringHelper");

int formatCut(char* buffer, unsigned int size, const char* format, va_list args) {
    int length = std::vsnprintf(buffer, size, format, args);
    if (length < 0) {
        buffer[0] = '\0';
        return 0;
    }
    // vsnprintf reports the length the full text would have had: with size 8 and a 10-character
    // text it returns 10, and 7 is passed on.
    return static_cast<unsigned int>(length) < size ? length : static_cast<int>(size - 1);
}
}  // namespace

int stringFormat(char* buffer, const char* format, ...) {
    if (!GAME_ASSERT(buffer, "E000000001", kSource)) return 0;
    if (!GAME_ASSERT(format, "E000000002", kSource)) {
        buffer[0] = '\0';
        return 0;
    }
    va_list args;
    va_start(args, format);
    int length = std::vsprintf(buffer, format, args);
    va_end(args);
    return length;
}

int stringFormat(char* buffer, unsigned int size, const char* format, ...) {
    if (!GAME_ASSERT(buffer, "E000000003", kSource)) return 0;
    // Size 0 leaves no room even for the terminator, and size - 1 in formatCut would wrap around.
    if (!GAME_ASSERT(size != 0, "E000000004", kSource)) return 0;
    if (!GAME_ASSERT(format, "E000000005", kSource)) {
        buffer[0] = '\0';
        return 0;
    }
    va_list args;
    va_start(args, format);
    int length = formatCut(buffer, size, format, args);
    va_end(args);
    return length;
}

char* getString(const char* format, ...) {
    static char text[1024];
    if (!GAME_ASSERT(format, "E000000006", kSource)) {
        text[0] = '\0';
        return text;
    }
    va_list args;
    va_start(args, format);
    formatCut(text, sizeof text, format, args);
    va_end(args);
    return text;
}
