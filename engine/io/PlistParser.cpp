#include "engine/io/PlistParser.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/base/Log.h"

namespace {
using Kind = XmlTokenizer::Kind;
using Token = XmlTokenizer::Token;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string trimmed(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

bool isBlankText(const std::string& text) { return trimmed(text).empty(); }

// Keeps error messages to one readable line.
std::string excerpt(const std::string& text) {
    static const std::size_t kLongest = 24;
    std::string shown = trimmed(text);
    if (shown.size() > kLongest) shown = shown.substr(0, kLongest) + "...";
    return "\"" + shown + "\"";
}

std::string describe(const Token& token) {
    switch (token.kind) {
        case Kind::StartTag: return "<" + token.name + ">";
        case Kind::EndTag: return "</" + token.name + ">";
        case Kind::Text: return "text " + excerpt(token.text);
        case Kind::End: return "the end of the file";
    }
    return {};
}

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

ValueMap PlistParser::parse(const std::string& xml, const std::string& nameForErrors) {
    PlistParser parser(xml);
    Value root;
    if (!parser.parseDocument(root)) {
        logError("Malformed property list \"%s\", line %d: %s", nameForErrors.c_str(), parser.errorLine_,
                 parser.error_.c_str());
        return {};
    }
    if (root.getType() != Value::Type::Dictionary) {
        logError("Property list \"%s\": the root value is %s, expected <dict>", nameForErrors.c_str(),
                 typeName(root.getType()));
        return {};
    }
    return std::move(root.asValueMap());
}

bool PlistParser::parseDocument(Value& root) {
    Token token;
    if (!nextMarkup(token)) return false;
    if (token.kind == Kind::End) return fail("no <plist> element");
    if (token.kind != Kind::StartTag || token.name != "plist")
        return fail("expected <plist>, found " + describe(token));
    if (token.selfClosing) return fail("<plist> holds no value");
    if (!nextMarkup(token)) return false;
    if (token.kind == Kind::EndTag && token.name == "plist") return fail("<plist> holds no value");
    if (token.kind != Kind::StartTag) return fail("expected a value inside <plist>, found " + describe(token));
    if (!parseValue(token, 1, root)) return false;
    if (!nextMarkup(token)) return false;
    if (token.kind != Kind::EndTag || token.name != "plist")
        return fail("expected </plist> after the root value, found " + describe(token));
    if (!nextMarkup(token)) return false;
    if (token.kind != Kind::End) return fail("unexpected " + describe(token) + " after </plist>");
    return true;
}

bool PlistParser::parseValue(const Token& start, int depth, Value& out) {
    if (depth > kMaxDepth) return fail("values nested deeper than " + std::to_string(kMaxDepth) + " levels");
    const std::string& name = start.name;
    if (name == "dict") {
        out = Value(ValueMap{});
        return start.selfClosing || parseDictionary(depth, out);
    }
    if (name == "array") {
        out = Value(ValueVector{});
        return start.selfClosing || parseArray(depth, out);
    }
    if (name == "true" || name == "false") {
        out = Value(name == "true");
        return parseEmptyElement(start);
    }
    std::string text;
    if (name == "string") {
        if (!readText(start, text)) return false;
        out = Value(std::move(text));
        return true;
    }
    if (name == "integer") return readText(start, text) && parseInteger(text, out);
    if (name == "real") return readText(start, text) && parseReal(text, out);
    return fail("unknown element <" + name + ">");
}

bool PlistParser::parseDictionary(int depth, Value& out) {
    ValueMap& map = out.asValueMap();
    for (;;) {
        Token token;
        if (!nextMarkup(token)) return false;
        if (token.kind == Kind::EndTag && token.name == "dict") return true;
        if (token.kind != Kind::StartTag || token.name != "key")
            return fail("expected <key> or </dict>, found " + describe(token));
        std::string key;
        if (!readText(token, key)) return false;
        if (!nextMarkup(token)) return false;
        if (token.kind != Kind::StartTag || token.name == "key")
            return fail("key \"" + key + "\" has no value, found " + describe(token));
        Value value;
        if (!parseValue(token, depth + 1, value)) return false;
        map[key] = std::move(value);
    }
}

bool PlistParser::parseArray(int depth, Value& out) {
    ValueVector& vector = out.asValueVector();
    for (;;) {
        Token token;
        if (!nextMarkup(token)) return false;
        if (token.kind == Kind::EndTag && token.name == "array") return true;
        if (token.kind != Kind::StartTag) return fail("expected a value or </array>, found " + describe(token));
        Value value;
        if (!parseValue(token, depth + 1, value)) return false;
        vector.push_back(std::move(value));
    }
}

bool PlistParser::parseInteger(const std::string& text, Value& out) {
    std::string digits = trimmed(text);
    if (digits.empty()) return fail("empty <integer>");
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(digits.c_str(), &end, 10);
    if (*end != '\0') return fail("<integer> " + excerpt(digits) + " is not a decimal integer");
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return fail("<integer> " + excerpt(digits) + " is out of range");
    out = Value(static_cast<int>(value));
    return true;
}

bool PlistParser::parseReal(const std::string& text, Value& out) {
    std::string digits = trimmed(text);
    if (digits.empty()) return fail("empty <real>");
    char* end = nullptr;
    double value = std::strtod(digits.c_str(), &end);
    if (*end != '\0') return fail("<real> " + excerpt(digits) + " is not a number");
    out = Value(value);
    return true;
}

bool PlistParser::parseEmptyElement(const Token& start) {
    if (start.selfClosing) return true;
    Token token;
    if (!nextMarkup(token)) return false;
    if (token.kind != Kind::EndTag || token.name != start.name)
        return fail("expected </" + start.name + ">, found " + describe(token));
    return true;
}

bool PlistParser::readText(const Token& start, std::string& text) {
    text.clear();
    if (start.selfClosing) return true;
    for (;;) {
        Token token;
        if (!tokenizer_.next(token)) return failFromTokenizer();
        if (token.kind == Kind::Text) {
            text += token.text;
        } else if (token.kind == Kind::EndTag && token.name == start.name) {
            return true;
        } else {
            return fail("expected text or </" + start.name + ">, found " + describe(token));
        }
    }
}

bool PlistParser::nextMarkup(Token& token) {
    if (!tokenizer_.next(token)) return failFromTokenizer();
    while (token.kind == Kind::Text) {
        if (!isBlankText(token.text)) return fail("unexpected " + describe(token));
        if (!tokenizer_.next(token)) return failFromTokenizer();
    }
    return true;
}

bool PlistParser::fail(std::string message) {
    error_ = std::move(message);
    errorLine_ = tokenizer_.getTokenLine();
    return false;
}

bool PlistParser::failFromTokenizer() {
    error_ = tokenizer_.getError();
    errorLine_ = tokenizer_.getErrorLine();
    return false;
}
