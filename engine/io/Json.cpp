#include "engine/io/Json.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

class Json::Parser {
public:
    explicit Parser(const std::string& text) : text_(text) {}

    bool parseDocument(Json& out, std::string& error) {
        skipWhitespace();
        if (parseValue(out, 0)) {
            skipWhitespace();
            if (pos_ < text_.size()) fail("unexpected text after the document");
        }
        if (message_.empty()) return true;
        out = Json();
        error = describeFailure();
        return false;
    }

private:
    bool parseValue(Json& out, int depth) {
        if (pos_ >= text_.size()) return fail("unexpected end of text");
        char c = text_[pos_];
        switch (c) {
            case '{': return parseObject(out, depth);
            case '[': return parseArray(out, depth);
            case '"': out.type_ = Type::String; return parseString(out.string_);
            case 't': return parseLiteral("true", out, Type::Boolean, true);
            case 'f': return parseLiteral("false", out, Type::Boolean, false);
            case 'n': return parseLiteral("null", out, Type::Null, false);
            default:
                if (c == '-' || (c >= '0' && c <= '9')) return parseNumber(out);
                return fail("unexpected character");
        }
    }

    bool parseObject(Json& out, int depth) {
        if (depth >= MAX_DEPTH) return fail("nesting too deep");
        out.type_ = Type::Object;
        ++pos_;
        skipWhitespace();
        if (consume('}')) return true;
        while (true) {
            skipWhitespace();
            if (pos_ >= text_.size() || text_[pos_] != '"') return fail("expected a member name");
            Member member;
            if (!parseString(member.first)) return false;
            skipWhitespace();
            if (!consume(':')) return fail("expected ':'");
            skipWhitespace();
            if (!parseValue(member.second, depth + 1)) return false;
            out.members_.push_back(std::move(member));
            skipWhitespace();
            if (consume('}')) return true;
            if (!consume(',')) return fail("expected ',' or '}'");
        }
    }

    bool parseArray(Json& out, int depth) {
        if (depth >= MAX_DEPTH) return fail("nesting too deep");
        out.type_ = Type::Array;
        ++pos_;
        skipWhitespace();
        if (consume(']')) return true;
        while (true) {
            skipWhitespace();
            out.elements_.emplace_back();
            if (!parseValue(out.elements_.back(), depth + 1)) return false;
            skipWhitespace();
            if (consume(']')) return true;
            if (!consume(',')) return fail("expected ',' or ']'");
        }
    }

    bool parseLiteral(const char* word, Json& out, Type type, bool value) {
        std::size_t length = std::char_traits<char>::length(word);
        if (text_.compare(pos_, length, word) != 0) return fail("unexpected character");
        pos_ += length;
        out.type_ = type;
        out.boolean_ = value;
        return true;
    }

    bool parseNumber(Json& out) {
        std::size_t start = pos_;
        consume('-');
        if (consume('0')) {
            // a leading zero stands alone
        } else if (!consumeDigits()) {
            return fail("malformed number");
        }
        if (consume('.') && !consumeDigits()) return fail("malformed number");
        if (consume('e') || consume('E')) {
            if (!consume('+')) consume('-');
            if (!consumeDigits()) return fail("malformed number");
        }
        // strtod rather than from_chars: the browser's C++ library has no
        // floating-point from_chars. The token is checked above, so strtod
        // reads exactly it; the program never changes the C locale.
        std::string token = text_.substr(start, pos_ - start);
        double value = std::strtod(token.c_str(), nullptr);
        if (!std::isfinite(value)) {
            pos_ = start;
            return fail("number out of range");
        }
        out.type_ = Type::Number;
        out.number_ = value;
        return true;
    }

    bool parseString(std::string& out) {
        ++pos_;  // the opening quote
        while (pos_ < text_.size()) {
            unsigned char c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c < 0x20) return fail("control character in string");
            if (c != '\\') {
                out.push_back(static_cast<char>(c));
                ++pos_;
                continue;
            }
            if (++pos_ >= text_.size()) break;
            char escape = text_[pos_++];
            switch (escape) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u':
                    if (!parseUnicodeEscape(out)) return false;
                    break;
                default: pos_ -= 2; return fail("unknown escape");
            }
        }
        return fail("unterminated string");
    }

    // After "\u": four hex digits, a surrogate pair taking a second escape.
    bool parseUnicodeEscape(std::string& out) {
        std::uint32_t code = 0;
        if (!readHex4(code)) return fail("malformed \\u escape");
        if (code >= 0xDC00 && code <= 0xDFFF) return fail("unpaired surrogate");
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (!consume('\\') || !consume('u') || !readHex4(low) || low < 0xDC00 || low > 0xDFFF)
                return fail("unpaired surrogate");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    bool readHex4(std::uint32_t& code) {
        if (text_.size() - pos_ < 4) return false;
        for (int i = 0; i < 4; ++i) {
            char h = text_[pos_++];
            code <<= 4;
            if (h >= '0' && h <= '9') code |= static_cast<std::uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f') code |= static_cast<std::uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') code |= static_cast<std::uint32_t>(h - 'A' + 10);
            else return false;
        }
        return true;
    }

    static void appendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    bool consumeDigits() {
        std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        return pos_ > start;
    }

    bool consume(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    void skipWhitespace() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++pos_;
        }
    }

    bool fail(const char* message) {
        if (message_.empty()) {
            message_ = message;
            failedAt_ = pos_ < text_.size() ? pos_ : text_.size();
        }
        return false;
    }

    std::string describeFailure() const {
        int line = 1, column = 1;
        for (std::size_t i = 0; i < failedAt_; ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message_;
    }

    const std::string& text_;
    std::size_t pos_ = 0;
    std::string message_;
    std::size_t failedAt_ = 0;
};

bool Json::parse(const std::string& text, Json& out, std::string& error) {
    out = Json();
    return Parser(text).parseDocument(out, error);
}

const char* Json::typeName(Type type) {
    switch (type) {
        case Type::Null: return "null";
        case Type::Boolean: return "a boolean";
        case Type::Number: return "a number";
        case Type::String: return "a string";
        case Type::Array: return "an array";
        case Type::Object: return "an object";
    }
    return "unknown";
}

const std::string& Json::asString() const {
    static const std::string empty;
    return type_ == Type::String ? string_ : empty;
}

const std::vector<Json>& Json::getElements() const {
    static const std::vector<Json> empty;
    return type_ == Type::Array ? elements_ : empty;
}

const std::vector<Json::Member>& Json::getMembers() const {
    static const std::vector<Member> empty;
    return type_ == Type::Object ? members_ : empty;
}

const Json* Json::find(const std::string& key) const {
    for (const Member& member : getMembers()) {
        if (member.first == key) return &member.second;
    }
    return nullptr;
}
