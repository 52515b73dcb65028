#include "engine/base/TextSplit.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

std::vector<std::string_view> splitFields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = line.find(separator, start);
        if (end == std::string_view::npos) end = line.size();
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

std::vector<std::string_view> splitLines(std::string_view text) { return splitFields(text, '\n'); }

bool parseInt(std::string_view field, int& value) {
    if (field.empty()) return false;
    // strtol needs a terminated string; a field is short.
    std::string text(field);
    char* end = nullptr;
    errno = 0;
    long parsed = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + text.size() || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}
