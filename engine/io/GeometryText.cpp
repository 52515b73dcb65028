/*
 * Reads points, sizes and rectangles from their braced text form. Each parse function runs a
 * TextCursor once from left to right, chaining steps with short-circuit tests so that the first
 * mismatch ends the parse, and then requires the end of the text. Results are gathered in a local
 * and copied to `out` only on full success, so a failed parse leaves the caller's value untouched.
 */
#include "engine/io/GeometryText.h"

#include <cmath>
#include <cstdlib>

namespace {
// A cursor over the text; each step skips the blanks before it.
class TextCursor {
public:
    explicit TextCursor(const std::string& text) : text_(text) {}

    bool expect(char c) {
        skipBlanks();
        if (position_ >= text_.size() || text_[position_] != c) return false;
        ++position_;
        return true;
    }

    bool number(float& out) {
        skipBlanks();
        const char* start = text_.c_str() + position_;
        char* end = nullptr;
        out = std::strtof(start, &end);
        // No progress means no number stood here, including at the end of the text, where `start`
        // points at the terminating NUL. The finite test refuses "inf" and "nan", and also "1e50",
        // which overflows a float to infinity.
        if (end == start || !std::isfinite(out)) return false;
        position_ += static_cast<std::size_t>(end - start);
        return true;
    }

    // "{a,b}"
    bool pair(float& a, float& b) { return expect('{') && number(a) && expect(',') && number(b) && expect('}'); }

    bool atEnd() {
        skipBlanks();
        return position_ == text_.size();
    }

private:
    void skipBlanks() {
        while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\t')) ++position_;
    }

    const std::string& text_;
    std::size_t position_ = 0;
};
}  // namespace

bool parsePointText(const std::string& text, Point& out) {
    TextCursor cursor(text);
    Point point;
    if (!cursor.pair(point.x, point.y) || !cursor.atEnd()) return false;
    out = point;
    return true;
}

bool parseSizeText(const std::string& text, Size& out) {
    TextCursor cursor(text);
    Size size;
    if (!cursor.pair(size.width, size.height) || !cursor.atEnd()) return false;
    out = size;
    return true;
}

bool parseRectText(const std::string& text, Rect& out) {
    TextCursor cursor(text);
    Rect rect;
    if (!cursor.expect('{') || !cursor.pair(rect.origin.x, rect.origin.y) || !cursor.expect(',') ||
        !cursor.pair(rect.size.width, rect.size.height) || !cursor.expect('}') || !cursor.atEnd())
        return false;
    out = rect;
    return true;
}
