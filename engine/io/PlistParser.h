#pragma once

#include <cstddef>
#include <string>

#include "engine/base/ReadResult.h"
#include "engine/io/Value.h"

namespace pugi {
class xml_node;
}

// Reads an XML property list whose root value is a <dict>. Anything else
// (malformed XML, unknown elements, bad numbers, nesting deeper than
// kMaxDepth, text longer than kMaxBytes, a root of another type) gives one
// error naming the source and the line.
class PlistParser {
public:
    static constexpr int kMaxDepth = 64;
    // The library builds the whole tree (some 64 bytes an element) before
    // the depth is checked, so longer text is refused unread. The largest
    // shipped file is some 16 KB.
    static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;

    static ReadResult<ValueMap> parse(const std::string& xml, const std::string& nameForErrors);

private:
    explicit PlistParser(const std::string& xml) : xml_(xml) {}

    bool parseDocument(const pugi::xml_node& document, Value& root);
    bool parseValue(const pugi::xml_node& element, int depth, Value& out);
    bool parseDictionary(const pugi::xml_node& element, int depth, Value& out);
    bool parseArray(const pugi::xml_node& element, int depth, Value& out);
    bool parseInteger(const pugi::xml_node& element, Value& out);
    bool parseReal(const pugi::xml_node& element, Value& out);
    bool parseEmptyElement(const pugi::xml_node& element);
    bool readText(const pugi::xml_node& element, std::string& text);
    // Attribute values are not used, but are held to the same rules as text.
    bool checkAttributes(const pugi::xml_node& element);
    // Appends `raw` to `out` with its entity and character references
    // replaced; `offset` is where `raw` starts in the source, for errors.
    bool decode(const char* raw, std::ptrdiff_t offset, std::string& out);
    // Moves `node` past blank text; other text is an error.
    bool skipBlanks(pugi::xml_node& node);
    bool fail(const pugi::xml_node& where, std::string message);
    bool failAt(std::ptrdiff_t offset, std::string message);
    int lineAt(std::ptrdiff_t offset) const;

    const std::string& xml_;
    std::string error_;
    int errorLine_ = 0;
};
