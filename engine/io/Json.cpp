#include "engine/io/Json.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include <simdjson.h>

namespace ondemand = simdjson::ondemand;

// Builds the tree while the library walks the text. The library has checked
// the encoding and found every structural character before the walk; what it
// finds wrong on the way it reports at the place it has reached.
class Json::Parser {
public:
    explicit Parser(const std::string& text) : text_(text), padded_(text) {}

    bool parseDocument(Json& out, std::string& error) {
        ondemand::document document;
        simdjson::error_code code = parser_.iterate(padded_).get(document);
        if (code) {
            error = describe(code, firstTextFault());
            return false;
        }
        code = readDocument(document, out);
        const char* place = nullptr;
        // Past the root value the walk must stand at the end of the text.
        if (!code && !document.current_location().get(place)) code = simdjson::TRAILING_CONTENT;
        if (!code) return true;
        out = Json();
        if (document.current_location().get(place)) place = padded_.data() + text_.size();
        error = describe(code, static_cast<std::size_t>(place - padded_.data()));
        return false;
    }

private:
    simdjson::error_code readDocument(ondemand::document& document, Json& out) {
        ondemand::json_type type;
        if (auto code = document.type().get(type)) return code;
        switch (type) {
            case ondemand::json_type::array:
            case ondemand::json_type::object: {
                ondemand::value value;
                if (auto code = document.get_value().get(value)) return code;
                return read(value, out, 0);
            }
            case ondemand::json_type::number: return readNumber(document.get_double(), out);
            case ondemand::json_type::string: return readString(document.get_string(), out);
            case ondemand::json_type::boolean: return readBoolean(document.get_bool(), out);
            case ondemand::json_type::null: return readNull(document.is_null());
        }
        return simdjson::INCORRECT_TYPE;
    }

    simdjson::error_code read(ondemand::value value, Json& out, int depth) {
        ondemand::json_type type;
        if (auto code = value.type().get(type)) return code;
        switch (type) {
            case ondemand::json_type::array: {
                if (depth >= kMaxDepth) return simdjson::DEPTH_ERROR;
                ondemand::array array;
                if (auto code = value.get_array().get(array)) return code;
                out.type_ = Type::Array;
                for (auto element : array) {
                    ondemand::value item;
                    if (auto code = element.get(item)) return code;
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
                for (auto field : object) {
                    std::string_view name;
                    if (auto code = field.unescaped_key().get(name)) return code;
                    out.members_.emplace_back(std::string(name), Json());
                    ondemand::value member;
                    if (auto code = field.value().get(member)) return code;
                    if (auto code = read(member, out.members_.back().second, depth + 1)) return code;
                }
                return simdjson::SUCCESS;
            }
            case ondemand::json_type::number: return readNumber(value.get_double(), out);
            case ondemand::json_type::string: return readString(value.get_string(), out);
            case ondemand::json_type::boolean: return readBoolean(value.get_bool(), out);
            case ondemand::json_type::null: return readNull(value.is_null());
        }
        return simdjson::INCORRECT_TYPE;
    }

    static simdjson::error_code readNumber(simdjson::simdjson_result<double> result, Json& out) {
        if (auto code = std::move(result).get(out.number_)) return code;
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

    static simdjson::error_code readBoolean(simdjson::simdjson_result<bool> result, Json& out) {
        if (auto code = std::move(result).get(out.boolean_)) return code;
        out.type_ = Type::Boolean;
        return simdjson::SUCCESS;
    }

    static simdjson::error_code readNull(simdjson::simdjson_result<bool> result) {
        bool isNull = false;
        if (auto code = std::move(result).get(isNull)) return code;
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
    ondemand::parser parser_;
};

bool Json::parse(const std::string& text, Json& out, std::string& error) {
    out = Json();
    if (text.size() > kMaxBytes) {
        error = "line 1, column 1: " + std::to_string(text.size()) + " bytes of text, more than the " +
                std::to_string(kMaxBytes) + " a document may hold";
        return false;
    }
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
