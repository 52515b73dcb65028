/*
 * Cuts text into views without copying it, and reads whole fields as integers.
 */
#include "engine/base/TextSplit.h"

#include <charconv>
#include <system_error>

std::vector<std::string_view> splitFields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = line.find(separator, start);
        // The last field may lack a separator; start then passes the size and the loop ends.
        if (end == std::string_view::npos) end = line.size();
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

std::vector<std::string_view> splitLines(std::string_view text) { return splitFields(text, '\n'); }

bool parseInt(std::string_view field, int& value) {
    const char* end = field.data() + field.size();
    int parsed = 0;
    auto result = std::from_chars(field.data(), end, parsed);
    // from_chars stops at the first character it cannot use, so "12x" fails here and value stays
    // untouched.
    if (field.empty() || result.ec != std::errc() || result.ptr != end) return false;
    value = parsed;
    return true;
}
