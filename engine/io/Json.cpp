/*
 * Parses JSON text into a tree of Json nodes with simdjson's on-demand walk, and answers lookups
 * on that tree. Json::parse checks the size and gives the text to a Parser made for that one
 * document; from the root, read recurses through arrays and objects and readScalar handles the
 * leaves. Error codes travel back up to parseDocument while faultyToken_ keeps the start of a bad
 * scalar or name, and describe turns both into a line and column. The walk goes forward, so a
 * value must be read before the next one is asked for.
 */
#include "engine/io/Json.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include <simdjson.h>

namespace ondemand = simdjson::ondemand;

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

// Builds the tree while the library walks the text. The library has checked
// the encoding and found every structural character before the walk; what it
// finds wrong on the way it reports at the place it has reached, except in a
// scalar or a member name, which is reported where that token starts (the
// library has moved past a string by the time it fails).
class Json::Parser {
public:
    // The text is held by reference and must outlive the Parser. The padded copy gives the library
    // the spare bytes it may read past the end; offsets are the same in both, so a pointer into
    // the copy can be reported as a place in the text.
    explicit Parser(const std::string& text) : text_(text), padded_(text) {}

    bool parseDocument(Json& out, std::string& error) {
        ondemand::document document;
        simdjson::error_code code = parser_.iterate(padded_).get(document);
        if (code) {
            error = describe(code, firstTextFault());
            return false;
        }
        code = readDocument(document, out);
        // current_location fails once everything is consumed, so here its success is the fault:
        // for "[1] 2" it points at the 2, and the error names column 5.
        const char* place = nullptr;
        // Past the root value the walk must stand at the end of the text.
        if (!code && !document.current_location().get(place)) code = simdjson::TRAILING_CONTENT;
        if (!code) return true;
        // The tree may be half built by now; none of it must reach the caller.
        out = Json();
        // The recorded token start comes first, then the place the library has reached, then the
        // end of the text when it has no place to give.
        if (faultyToken_) place = faultyToken_;
        else if (document.current_location().get(place)) place = padded_.data() + text_.size();
        error = describe(code, static_cast<std::size_t>(place - padded_.data()));
        return false;
    }

private:
    simdjson::error_code readDocument(ondemand::document& document, Json& out) {
        ondemand::json_type type;
        if (auto code = document.type().get(type)) return code;
        // The library hands out a root array or object as a value but refuses to do so for a root
        // scalar, which is therefore read through the document itself.
        if (type == ondemand::json_type::array || type == ondemand::json_type::object) {
            ondemand::value value;
            if (auto code = document.get_value().get(value)) return code;
            return read(value, out, 0);
        }
        std::string_view token;
        if (auto code = document.raw_json_token().get(token)) return code;
        return readScalar(document, type, token.data(), false, out);
    }

    // A template because a root scalar comes as a document and a nested one as a value, two types
    // with the same getters.
    template <typename Scalar>
    simdjson::error_code readScalar(Scalar& scalar, ondemand::json_type type, const char* start, bool inContainer,
                                    Json& out) {
        simdjson::error_code code = simdjson::INCORRECT_TYPE;
        switch (type) {
            case ondemand::json_type::number: code = readNumber(scalar.get_double(), out); break;
            case ondemand::json_type::string: code = readString(scalar.get_string(), out); break;
            case ondemand::json_type::boolean: code = readBoolean(scalar.get_bool(), *start, out); break;
            case ondemand::json_type::null: code = readNull(scalar.is_null()); break;
            default: break;
        }
        if (!code) return code;
        faultyToken_ = start;
        // A scalar that is the last word of the text leaves its container
        // open, and the library cannot tell where a number there ends.
        if (inContainer) {
            // From the 1x of "[1x]" the scan stops at the bracket, and the scalar's own code and
            // start stand. From a token with nothing but blanks behind it the scan reaches the
            // end, and the fault becomes an unclosed container there.
            const char* end = padded_.data() + text_.size();
            const char* after = start;
            while (after < end && !isBlank(*after) && !std::strchr(",:]}", *after)) ++after;
            while (after < end && isBlank(*after)) ++after;
            if (after == end) {
                faultyToken_ = end;
                return simdjson::INCOMPLETE_ARRAY_OR_OBJECT;
            }
        }
        return code;
    }

    simdjson::error_code read(ondemand::value value, Json& out, int depth) {
        ondemand::json_type type;
        if (auto code = value.type().get(type)) return code;
        switch (type) {
            case ondemand::json_type::array: {
                // The root has depth 0, so kMaxDepth nested containers pass and one more is
                // refused, which bounds the recursion and the stack it uses. Scalars inside the
                // deepest container are still read.
                if (depth >= kMaxDepth) return simdjson::DEPTH_ERROR;
                ondemand::array array;
                if (auto code = value.get_array().get(array)) return code;
                out.type_ = Type::Array;
                for (auto element : array) {
                    ondemand::value item;
                    if (auto code = element.get(item)) return code;
                    // The slot is added first and filled in place. The reference stays valid
                    // because the recursion grows the child's vectors, not this one.
                    out.elements_.emplace_back();
                    if (auto code = read(item, out.elements_.back(), depth + 1)) return code;
                }
                return simdjson::SUCCESS;
            }
            case ondemand::json_type::object: {
                if (depth >= kMaxDepth) return simdjson::DEPTH_ERROR;
                ondemand::object object;
                if (auto code = value.get_object().get(object)) return code;
                out.type_ = Type::Object;
                for (auto result : object) {
                    ondemand::field field;
                    if (auto code = std::move(result).get(field)) return code;
                    // Taken before unescaped_key, which consumes the key.
                    const char* nameStart = field.key().raw() - 1;  // the key's opening quote
                    std::string_view name;
                    if (auto code = field.unescaped_key().get(name)) {
                        faultyToken_ = nameStart;
                        return code;
                    }
                    // The name is copied because the view points into the parser's buffer, which
                    // goes with the Parser. Repeated names are all kept, in the order of the text.
                    out.members_.emplace_back(std::string(name), Json());
                    if (auto code = read(field.value(), out.members_.back().second, depth + 1)) return code;
                }
                return simdjson::SUCCESS;
            }
            default: return readScalar(value, type, value.raw_json_token().data(), true, out);
        }
    }

    // The library answers a malformed number or word as if it were of
    // another type; the type is known here, so that cannot be the fault.
    static simdjson::error_code readNumber(simdjson::simdjson_result<double> result, Json& out) {
        // Numbers are kept as doubles, so integers past 2^53 may be rounded: 9007199254740993
        // becomes 9007199254740992.
        if (auto code = std::move(result).get(out.number_))
            return code == simdjson::INCORRECT_TYPE ? simdjson::NUMBER_ERROR : code;
        out.type_ = Type::Number;
        return simdjson::SUCCESS;
    }

    static simdjson::error_code readString(simdjson::simdjson_result<std::string_view> result, Json& out) {
        std::string_view text;
        if (auto code = std::move(result).get(text)) return code;
        out.type_ = Type::String;
        out.string_.assign(text);
        return simdjson::SUCCESS;
    }

    static simdjson::error_code readBoolean(simdjson::simdjson_result<bool> result, char first, Json& out) {
        if (auto code = std::move(result).get(out.boolean_)) {
            if (code != simdjson::INCORRECT_TYPE) return code;
            // The type was chosen by the first letter, so that letter tells which word was
            // misspelt: "tru" gives the error for true.
            return first == 't' ? simdjson::T_ATOM_ERROR : simdjson::F_ATOM_ERROR;
        }
        out.type_ = Type::Boolean;
        return simdjson::SUCCESS;
    }

    static simdjson::error_code readNull(simdjson::simdjson_result<bool> result) {
        bool isNull = false;
        if (auto code = std::move(result).get(isNull))
            return code == simdjson::INCORRECT_TYPE ? simdjson::N_ATOM_ERROR : code;
        // There is nothing to store for a null: the node was newly made and stays as constructed.
        return isNull ? simdjson::SUCCESS : simdjson::N_ATOM_ERROR;
    }

    // The library refuses text with a bad byte before any walk, without
    // saying where: the first string left open or holding a control
    // character, or the first byte that is not UTF-8.
    std::size_t firstTextFault() const {
        std::size_t opened = 0;
        bool inString = false;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            auto byte = static_cast<unsigned char>(text_[i]);
            if (byte >= 0x80) {
                // The lead byte gives the length of the sequence: 0xC3 starts two bytes, 0xE2
                // three. A stray continuation byte such as 0x80 counts as one and fails the check,
                // as does a sequence cut short by the end of the text.
                std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
                length = std::min(length, text_.size() - i);
                if (!simdjson::validate_utf8(text_.data() + i, length)) return i;
                i += length - 1;
            } else if (inString && byte < 0x20) {
                return i;
            } else if (byte == '"' && inString) {
                inString = false;
            } else if (byte == '"') {
                inString = true;
                opened = i;
            } else if (byte == '\\' && inString) {
                // Steps over the escaped character, so the quote in \" does not close the string.
                ++i;
            }
        }
        return inString ? opened : text_.size();
    }

    // "line L, column C: what".
    std::string describe(simdjson::error_code code, std::size_t at) const {
        at = std::min(at, text_.size());
        int line = 1, column = 1;
        for (std::size_t i = 0; i < at; ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        const char* what = code == simdjson::DEPTH_ERROR ? "nesting too deep" : simdjson::error_message(code);
        return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    }

    const std::string& text_;
    simdjson::padded_string padded_;
    // Where the scalar or member name that failed starts, when one did.
    const char* faultyToken_ = nullptr;
    // Owns the buffers the document refers to, so it has to last as long as the walk.
    ondemand::parser parser_;
};

ReadResult<Json> Json::parse(const std::string& text) {
    // Checked before the Parser makes its padded copy; a text of exactly kMaxBytes is still
    // accepted.
    if (text.size() > kMaxBytes) {
        return ReadError{"line 1, column 1: " + std::to_string(text.size()) + " bytes of text, more than the " +
                         std::to_string(kMaxBytes) + " a document may hold"};
    }
    Json out;
    std::string error;
    if (!Parser(text).parseDocument(out, error)) return ReadError{error};
    return out;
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
    // Static, so the reference returned for another type stays valid after the call. The caller
    // cannot tell such a node from an empty string without asking its type.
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
    // getMembers is empty for anything but an object, so the answer there is null. The first match
    // wins: in {"a":1,"a":2} the key a finds 1. The pointer leads into this node and lasts no
    // longer than its members do.
    for (const Member& member : getMembers()) {
        if (member.first == key) return &member.second;
    }
    return nullptr;
}
