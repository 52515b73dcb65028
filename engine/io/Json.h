#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ReadResult.h"

// A JSON document as a tree of values. Object members keep their file
// order, which readers use as the natural order of named entries.
class Json {
public:
    enum class Type { Null, Boolean, Number, String, Array, Object };
    using Member = std::pair<std::string, Json>;

    // Deeper nesting is refused so hostile files cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;
    // Longer text is refused unread, so a hostile file cannot make the
    // reader copy and index it.
    static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;

    // Reads one whole document; on bad input the error is
    // "line L, column C: what".
    static ReadResult<Json> parse(const std::string& text);

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBoolean() const { return type_ == Type::Boolean; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }
    static const char* typeName(Type type);

    // Each answers a neutral value (false, 0, "", empty) for another type.
    bool asBoolean() const { return type_ == Type::Boolean && boolean_; }
    double asNumber() const { return type_ == Type::Number ? number_ : 0.0; }
    const std::string& asString() const;
    const std::vector<Json>& getElements() const;
    const std::vector<Member>& getMembers() const;

    // The first member of that name, or null when absent or not an object.
    const Json* find(const std::string& key) const;

private:
    class Parser;

    Type type_ = Type::Null;
    bool boolean_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<Json> elements_;
    std::vector<Member> members_;
};
