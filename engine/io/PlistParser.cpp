/*
 * Turns property list text into a tree of Value objects. parse() lets pugixml build the node tree,
 * then parseDocument() finds the root value and parseValue() converts it, recursing through
 * parseDictionary() and parseArray(). The steps return false once fail() or failAt() has stored a
 * message and line in the parser, and callers pass that false straight up, so the first error is
 * the one reported. Lines are worked out from byte offsets into the source text, which must
 * therefore outlive the parser.
 */
#include "engine/io/PlistParser.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <pugixml.hpp>

#include "engine/base/Log.h"

namespace {
// Text is kept as it stands, blanks and line ends included (a <string> of
// spaces is a value); comments, processing instructions and the document
// type declaration are dropped. References are decoded here rather than by
// the library, which lets unknown entities and a bare '&' through. As a
// fragment the document keeps the text around <plist>, which must be blank.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_ws_pcdata | pugi::parse_fragment;

// The four characters XML counts as white space; unlike isspace, the answer does not depend on the
// locale.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Text made only of blanks gives "": first runs up to last, and the length taken is 0.
std::string trimmed(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// CDATA counts as text too, so skipBlanks() and readText() handle both kinds.
bool isText(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// Looks at the raw value, before references are decoded: "&#32;" is not blank here, although it
// stands for a space. An empty value is blank.
bool isBlankText(const pugi::xml_node& node) {
    const char* text = node.value();
    while (isBlank(*text)) ++text;
    return *text == '\0';
}

// Keeps error messages to one readable line.
std::string excerpt(const std::string& text) {
    static const std::size_t kLongest = 24;
    // Trimmed before the cut, so that indentation does not use up the 24 bytes.
    std::string shown = trimmed(text);
    if (shown.size() > kLongest) shown = shown.substr(0, kLongest) + "...";
    return "\"" + shown + "\"";
}

// What stands at `node`; past the last child of `parent`, its end tag.
std::string describe(const pugi::xml_node& node, const pugi::xml_node& parent) {
    // Iteration ends in a null node, which has no name of its own. What a reader of the file sees
    // there is the parent's end tag, or the end of the file when the parent is the document.
    if (!node) {
        if (parent.type() == pugi::node_element) return std::string("</") + parent.name() + ">";
        return "the end of the file";
    }
    if (isText(node)) return "text " + excerpt(node.value());
    return std::string("<") + node.name() + ">";
}

// Does no checking of its own; parseCodePoint() has already refused surrogates and values past
// U+10FFFF. The lead byte carries the top bits and each following byte six more: U+00E9 becomes C3
// A9, and U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, unsigned long codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// A character XML allows in a document: no NUL or other C0 control but tab
// and line ends, no surrogate, no U+FFFE/U+FFFF, nothing past U+10FFFF.
bool isXmlChar(unsigned long c) {
    if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    // The gap between the two ranges is what leaves out U+FFFE and U+FFFF.
    return c <= 0xFFFD || (c >= 0x10000 && c <= 0x10FFFF);
}

// The digits of a character reference; false when there are none, one is
// not of the base, or the character is not one XML allows.
bool parseCodePoint(const std::string& digits, int base, unsigned long& value) {
    if (digits.empty()) return false;
    value = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        // Builds the value digit by digit: "41" in base 16 gives 4, then 4 * 16 + 1 = 65, the
        // letter A. Leading zeros are harmless to the value.
        value = value * static_cast<unsigned long>(base) + static_cast<unsigned long>(digit);
        if (value > 0x10FFFF) return false;  // also keeps the sum from overflowing
    }
    return isXmlChar(value);
}

// Words chosen to follow "the root value is" in the message of parse(). Both <true> and <false>
// give a Boolean, so no single tag can be named for it.
const char* typeName(Value::Type type) {
    switch (type) {
        case Value::Type::Integer: return "<integer>";
        case Value::Type::Real: return "<real>";
        case Value::Type::String: return "<string>";
        case Value::Type::Boolean: return "a boolean";
        case Value::Type::Array: return "<array>";
        case Value::Type::Dictionary: return "<dict>";
        case Value::Type::Null: break;
    }
    return "nothing";
}
}  // namespace

ReadResult<ValueMap> PlistParser::parse(const std::string& xml, const std::string& nameForErrors) {
    if (xml.size() > kMaxBytes) {
        return ReadError{"Property list \"" + nameForErrors + "\": " + std::to_string(xml.size()) +
                         " bytes, more than the " + std::to_string(kMaxBytes) + " a property list may hold"};
    }
    PlistParser parser(xml);
    pugi::xml_document document;
    // load_buffer parses a copy, so `xml` stays unchanged for lineAt() to count in. Naming the
    // encoding stops the library from guessing one.
    pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size(), kParseOptions, pugi::encoding_utf8);
    Value root;
    // A missing document element is let through, so that parseDocument() reports it in its own
    // words as a missing <plist>.
    if (!result && result.status != pugi::status_no_document_element) {
        parser.error_ = result.description();
        parser.errorLine_ = parser.lineAt(result.offset);
    }
    // The walk runs only if the library accepted the text; either way error_ and errorLine_ are
    // set when this branch is taken.
    if (!parser.error_.empty() || !parser.parseDocument(document, root)) {
        return ReadError{"Malformed property list \"" + nameForErrors + "\", line " +
                         std::to_string(parser.errorLine_) + ": " + parser.error_};
    }
    // Checked after the walk, so an <array> root with a fault inside is reported for that fault,
    // with its line, rather than for its type.
    if (root.getType() != Value::Type::Dictionary) {
        return ReadError{"Property list \"" + nameForErrors + "\": the root value is " +
                         typeName(root.getType()) + ", expected <dict>"};
    }
    return std::move(root.asValueMap());
}

bool PlistParser::parseDocument(const pugi::xml_node& document, Value& root) {
    pugi::xml_node plist = document.first_child();
    // Stops at the first element, whatever its name; blank text before it is passed over and other
    // text is an error.
    while (plist && plist.type() != pugi::node_element) {
        if (isText(plist) && !isBlankText(plist))
            return fail(plist, "text " + excerpt(plist.value()) + " outside <plist>");
        plist = plist.next_sibling();
    }
    if (!plist) return fail(document, "no <plist> element");
    if (std::string(plist.name()) != "plist")
        return fail(plist, "expected <plist>, found " + describe(plist, document));
    if (!checkAttributes(plist)) return false;
    pugi::xml_node value = plist.first_child();
    if (!skipBlanks(value)) return false;
    if (!value) return fail(plist, "<plist> holds no value");
    if (value.type() != pugi::node_element)
        return fail(value, "expected a value inside <plist>, found " + describe(value, plist));
    if (!parseValue(value, 1, root)) return false;
    // Only one root value is allowed. A second element after it stops skipBlanks() and is named in
    // the error.
    pugi::xml_node after = value.next_sibling();
    if (!skipBlanks(after)) return false;
    if (after) return fail(after, "expected </plist> after the root value, found " + describe(after, plist));
    // The fragment option lets the library accept several top-level nodes, so what follows
    // </plist> has to be checked here.
    for (pugi::xml_node rest = plist.next_sibling(); rest; rest = rest.next_sibling()) {
        if (rest.type() == pugi::node_element)
            return fail(rest, "unexpected <" + std::string(rest.name()) + "> after </plist>");
        if (isText(rest) && !isBlankText(rest))
            return fail(rest, "text " + excerpt(rest.value()) + " outside <plist>");
    }
    return true;
}

bool PlistParser::parseValue(const pugi::xml_node& element, int depth, Value& out) {
    // The root value has depth 1 and each container adds one, so a value at level 64 is read and
    // one at level 65 is refused. This bounds the recursion through parseDictionary() and
    // parseArray().
    if (depth > kMaxDepth)
        return fail(element, "values nested deeper than " + std::to_string(kMaxDepth) + " levels");
    if (!checkAttributes(element)) return false;
    const std::string name = element.name();
    if (name == "dict") {
        // The empty container goes into `out` first, because parseDictionary() fills the map
        // inside `out` in place. The array branch works the same way.
        out = Value(ValueMap{});
        return parseDictionary(element, depth, out);
    }
    if (name == "array") {
        out = Value(ValueVector{});
        return parseArray(element, depth, out);
    }
    if (name == "true" || name == "false") {
        out = Value(name == "true");
        return parseEmptyElement(element);
    }
    if (name == "string") {
        std::string text;
        if (!readText(element, text)) return false;
        out = Value(std::move(text));
        return true;
    }
    if (name == "integer") return parseInteger(element, out);
    if (name == "real") return parseReal(element, out);
    return fail(element, "unknown element <" + name + ">");
}

// Reads pairs of a <key> and the value element after it until the children run out. An empty
// <dict> leaves the map empty and succeeds. `out` must already hold a dictionary.
bool PlistParser::parseDictionary(const pugi::xml_node& element, int depth, Value& out) {
    ValueMap& map = out.asValueMap();
    pugi::xml_node node = element.first_child();
    for (;;) {
        if (!skipBlanks(node)) return false;
        if (!node) return true;
        if (node.type() != pugi::node_element || std::string(node.name()) != "key")
            return fail(node, "expected <key> or </dict>, found " + describe(node, element));
        std::string key;
        if (!checkAttributes(node) || !readText(node, key)) return false;
        pugi::xml_node value = node.next_sibling();
        if (!skipBlanks(value)) return false;
        // A second <key> in the value's place means the first has none. With no node left, the
        // error takes the line of the key, as in <key>a</key></dict>, which reports that "a" has
        // no value and found </dict>.
        if (!value || value.type() != pugi::node_element || std::string(value.name()) == "key")
            return fail(value ? value : node, "key \"" + key + "\" has no value, found " + describe(value, element));
        Value parsed;
        if (!parseValue(value, depth + 1, parsed)) return false;
        // A repeated key is not an error; the later value replaces the earlier one.
        map[key] = std::move(parsed);
        node = value.next_sibling();
    }
}

bool PlistParser::parseArray(const pugi::xml_node& element, int depth, Value& out) {
    ValueVector& vector = out.asValueVector();
    pugi::xml_node node = element.first_child();
    for (;;) {
        if (!skipBlanks(node)) return false;
        if (!node) return true;
        if (node.type() != pugi::node_element)
            return fail(node, "expected a value or </array>, found " + describe(node, element));
        // A fresh Value each round, moved into the array only once it has been read whole.
        Value parsed;
        if (!parseValue(node, depth + 1, parsed)) return false;
        vector.push_back(std::move(parsed));
        node = node.next_sibling();
    }
}

bool PlistParser::parseInteger(const pugi::xml_node& element, Value& out) {
    std::string text;
    if (!readText(element, text)) return false;
    // strtoll skips leading blanks but stops at trailing ones, which the test of *end would then
    // refuse.
    std::string digits = trimmed(text);
    if (digits.empty()) return fail(element, "empty <integer>");
    // strtoll sets errno on overflow but does not reset it on success, so a stale ERANGE would
    // look like a failure.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(digits.c_str(), &end, 10);
    // Any leftover character refuses the whole number: "12a" stops at 'a'. A lone "-" converts
    // nothing, leaves `end` at the start and is refused too.
    if (*end != '\0') return fail(element, "<integer> " + excerpt(digits) + " is not a decimal integer");
    // Two limits apply: 2147483648 fits a long long but not a 32-bit int, while a number too big
    // even for long long is flagged by ERANGE.
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return fail(element, "<integer> " + excerpt(digits) + " is out of range");
    out = Value(static_cast<int>(value));
    return true;
}

bool PlistParser::parseReal(const pugi::xml_node& element, Value& out) {
    std::string text;
    if (!readText(element, text)) return false;
    std::string digits = trimmed(text);
    if (digits.empty()) return fail(element, "empty <real>");
    char* end = nullptr;
    double value = std::strtod(digits.c_str(), &end);
    // As for integers, the whole trimmed text must be used up: "1.5" passes and "1.5x" does not.
    if (*end != '\0') return fail(element, "<real> " + excerpt(digits) + " is not a number");
    out = Value(value);
    return true;
}

// <true/> and <true> </true> both pass; other text or a child element is an error.
bool PlistParser::parseEmptyElement(const pugi::xml_node& element) {
    pugi::xml_node node = element.first_child();
    if (!skipBlanks(node)) return false;
    if (node) return fail(node, "expected </" + std::string(element.name()) + ">, found " + describe(node, element));
    return true;
}

// Joins all the text children, since a dropped comment or a CDATA section splits the text into
// several nodes: a<!-- x -->b gives "ab". An element without children gives "", and a child
// element is an error.
bool PlistParser::readText(const pugi::xml_node& element, std::string& text) {
    text.clear();
    for (pugi::xml_node node = element.first_child(); node; node = node.next_sibling()) {
        if (!isText(node)) {
            std::string end = "</" + std::string(element.name()) + ">";
            return fail(node, "expected text or " + end + ", found " + describe(node, element));
        }
        // References have no meaning inside CDATA, so "&amp;" there stays five characters, while
        // in plain text it becomes '&'.
        if (node.type() == pugi::node_cdata) {
            text += node.value();
        } else if (!decode(node.value(), node.offset_debug(), text)) {
            return false;
        }
    }
    return true;
}

bool PlistParser::checkAttributes(const pugi::xml_node& element) {
    // Takes the decoded values only because decode() needs somewhere to put them; just its success
    // matters.
    std::string ignored;
    for (pugi::xml_attribute attribute : element.attributes()) {
        // The library keeps no place for attributes; the element's will do.
        if (!decode(attribute.value(), element.offset_debug(), ignored)) return false;
    }
    return true;
}

// Copies the stretches between references and replaces each reference as it is met. For "a&lt;b"
// it appends "a", then '<', moves `done` to 5 and appends the rest, "b". Output is not scanned
// again, so "&amp;lt;" gives "&lt;" and not '<'.
bool PlistParser::decode(const char* raw, std::ptrdiff_t offset, std::string& out) {
    static const std::size_t kLongestReference = 10;  // "#x10FFFF" and a little slack
    static const struct {
        const char* name;
        char character;
    } kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    const std::string text = raw;
    std::size_t done = 0;
    for (std::size_t start = text.find('&'); start != std::string::npos; start = text.find('&', done)) {
        out.append(text, done, start - done);
        // Text and attribute values stand in the source as they are, so the
        // offset of the '&' gives its line.
        const std::ptrdiff_t at = offset < 0 ? offset : offset + static_cast<std::ptrdiff_t>(start);
        const std::size_t end = text.find(';', start + 1);
        // The length limit keeps a bare '&' from pairing with a ';' much further on and quoting
        // all the text between them in the error.
        if (end == std::string::npos || end - start - 1 > kLongestReference)
            return failAt(at, "'&' that does not start an entity or character reference");
        const std::string reference = text.substr(start + 1, end - start - 1);
        // Moved past the ';' before any `continue`, since the loop's next search starts from here.
        done = end + 1;
        bool known = false;
        for (const auto& named : kNamed) {
            if (reference == named.name) {
                out += named.character;
                known = true;
            }
        }
        if (known) continue;
        if (!reference.empty() && reference[0] == '#') {
            bool hex = reference.size() > 1 && (reference[1] == 'x' || reference[1] == 'X');
            unsigned long codePoint = 0;
            // Drops "#x" or "#" and reads the rest: "#x41" and "#65" both give 'A'. A bare "#" or
            // "#x" leaves no digits and is refused.
            if (!parseCodePoint(reference.substr(hex ? 2 : 1), hex ? 16 : 10, codePoint))
                return failAt(at, "invalid character reference \"&" + reference + ";\"");
            appendUtf8(out, codePoint);
            continue;
        }
        return failAt(at, "unknown entity \"&" + reference + ";\"");
    }
    out.append(text, done, std::string::npos);
    return true;
}

// On success `node` is null or not text, so callers need only test for null and for the element
// they expect.
bool PlistParser::skipBlanks(pugi::xml_node& node) {
    while (node && isText(node)) {
        if (!isBlankText(node)) return fail(node, "unexpected " + describe(node, node.parent()));
        node = node.next_sibling();
    }
    return true;
}

bool PlistParser::fail(const pugi::xml_node& where, std::string message) {
    return failAt(where.offset_debug(), std::move(message));
}

// Returns false so that a caller can record the error and leave in one statement.
bool PlistParser::failAt(std::ptrdiff_t offset, std::string message) {
    error_ = std::move(message);
    errorLine_ = lineAt(offset);
    return false;
}

int PlistParser::lineAt(std::ptrdiff_t offset) const {
    std::size_t end = offset < 0 ? 0 : std::min(static_cast<std::size_t>(offset), xml_.size());
    return 1 + static_cast<int>(std::count(xml_.begin(), xml_.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}
