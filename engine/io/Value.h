#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class Value;
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

// A node of a dictionary file's value tree.
class Value {
public:
    enum class Type { Null, Integer, Real, String, Boolean, Dictionary, Array };

    Value() = default;
    Value(int v) : type_(Type::Integer), integer_(v) {}
    Value(double v) : type_(Type::Real), real_(v) {}
    Value(bool v) : type_(Type::Boolean), boolean_(v) {}
    Value(const char* v) : type_(Type::String), string_(v ? v : "") {}
    Value(std::string v) : type_(Type::String), string_(std::move(v)) {}
    Value(ValueMap v);
    Value(ValueVector v);

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    // Conversions in the engine's usual way: text goes through atoi / atof,
    // reals truncate toward zero, booleans give 0 or 1, containers give 0.
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    // Empty containers for values of another type.
    const ValueMap& asValueMap() const;
    const ValueVector& asValueVector() const;
    ValueMap& asValueMap();
    ValueVector& asValueVector();

private:
    Type type_ = Type::Null;
    int integer_ = 0;
    double real_ = 0;
    bool boolean_ = false;
    std::string string_;
    std::shared_ptr<ValueMap> map_;
    std::shared_ptr<ValueVector> vector_;
};
