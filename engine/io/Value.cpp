/*
 * Converts a tagged value to the type the caller asks for and manages its containers by
 * copy-on-write. The type tag decides which field a read looks at. Maps and arrays sit behind
 * shared pointers, so copying a Value shares its container until a non-const accessor clones it.
 * The const accessors leave the value as it is and lend out a static empty container when there is
 * none.
 */
#include "engine/io/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

Value::Value(ValueMap v) : type_(Type::Dictionary), map_(std::make_shared<ValueMap>(std::move(v))) {}

Value::Value(ValueVector v) : type_(Type::Array), vector_(std::make_shared<ValueVector>(std::move(v))) {}

namespace {
// Truncates toward zero; NaN and reals beyond int's range would be undefined
// behaviour in a plain cast, so they read 0 or the nearest limit.
int truncateToInt(double real) {
    if (std::isnan(real)) return 0;
    if (real >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (real <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(real);
}
}  // namespace

int Value::asInt() const {
    switch (type_) {
        case Type::Integer: return integer_;
        case Type::Real: return truncateToInt(real_);
        case Type::Boolean: return boolean_ ? 1 : 0;
        case Type::String: return std::atoi(string_.c_str());
        default: return 0;
    }
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Integer: return integer_;
        case Type::Real: return real_;
        case Type::Boolean: return boolean_ ? 1 : 0;
        case Type::String: return std::atof(string_.c_str());
        default: return 0;
    }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

bool Value::asBool() const {
    switch (type_) {
        case Type::Boolean: return boolean_;
        case Type::Integer: return integer_ != 0;
        case Type::Real: return real_ != 0;
        // The match is exact, so "False", "no" and "0.0" all read as true.
        case Type::String: return !(string_.empty() || string_ == "0" || string_ == "false");
        default: return false;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::String: return string_;
        case Type::Integer: return std::to_string(integer_);
        case Type::Real: {
            char buffer[64];
            // %g keeps six significant digits: 0.5 gives "0.5", but 1234567.0 gives "1.23457e+06".
            std::snprintf(buffer, sizeof buffer, "%g", real_);
            return buffer;
        }
        case Type::Boolean: return boolean_ ? "true" : "false";
        default: return {};
    }
}

namespace {
const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}
const ValueVector& emptyVector() {
    static const ValueVector empty;
    return empty;
}
}  // namespace

const ValueMap& Value::asValueMap() const { return map_ ? *map_ : emptyMap(); }
const ValueVector& Value::asValueVector() const { return vector_ ? *vector_ : emptyVector(); }

ValueMap& Value::asValueMap() {
    // Asking for a writable map turns a value of another type into an empty dictionary, and its
    // old content is lost.
    if (type_ != Type::Dictionary) *this = Value(ValueMap{});
    // Clones the map while another Value shares it, so writes stay private. The clone is one level
    // deep: nested containers remain shared until they are reached through their own accessor.
    // Fetch the reference again after copying this Value, since an older one would write into the
    // map both now share.
    if (map_.use_count() > 1) map_ = std::make_shared<ValueMap>(*map_);
    return *map_;
}

ValueVector& Value::asValueVector() {
    if (type_ != Type::Array) *this = Value(ValueVector{});
    if (vector_.use_count() > 1) vector_ = std::make_shared<ValueVector>(*vector_);
    return *vector_;
}
