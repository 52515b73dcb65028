/*
 * Builds a particle emitter's settings from a value map, going on past bad values instead of
 * failing. fromValueMap() wraps the map in a KeyReader and asks it for one setting after another,
 * giving a fallback and, for numbers, the allowed limits. The larger readers, for ranges, colours
 * and points, all come down to number(), where conversion, the finite test and clamping take
 * place. Some settings supply the limit or fallback of later ones, so the order of the reads
 * matters. Only an empty map or the lack of a texture name gives an error.
 */
#include "engine/particles/ParticleEmitterConfig.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"

namespace {
constexpr float kLimit = 100000;
constexpr float kMaxLife = 1000;
constexpr float kMaxSize = 10000;

// Reads one file's keys; every value that cannot be used is logged once and
// replaced, so a fuzzed file still yields a drawable emitter.
class KeyReader {
public:
    // The map and the file name are held by reference and must outlive the reader. The prefix is a
    // copy, because nested readers are given a temporary string.
    KeyReader(const ValueMap& map, const std::string& fileName, std::string prefix = {})
        : map_(map), fileName_(fileName), prefix_(std::move(prefix)) {}

    // An absent key gives the fallback silently, an unusable value gives it with a log line, and a
    // number outside the limits moves to the nearer one. For "capacity", "abc" becomes 100 and
    // 5000 becomes 2000. The fallback itself is not checked against the limits.
    float number(const std::string& key, float fallback, float low, float high) const {
        const Value* value = find(key);
        if (!value) return fallback;
        double real = 0;
        if (!toReal(*value, real)) {
            complain(key, "is not a number");
            return fallback;
        }
        // Has to precede the range test: NaN compares false with both limits and would pass
        // through it.
        if (!std::isfinite(real)) {
            complain(key, "is not finite");
            return fallback;
        }
        // Compared as double, so a huge value is clamped before it could reach the cast to float.
        if (real < low || real > high) {
            float held = real < low ? low : high;
            logError("%s: \"%s%s\" is out of range, using %g", fileName_.c_str(), prefix_.c_str(), key.c_str(),
                     static_cast<double>(held));
            return held;
        }
        return static_cast<float>(real);
    }

    // The variance is read from the key with "Variance" added and cannot be negative. Base and
    // variance are limited separately, so a drawn value may lie outside the limits: life 1 with
    // lifeVariance 3 spans -2 to 4.
    ParticleRange range(const std::string& key, float fallback, float low, float high) const {
        return {number(key, fallback, low, high), number(key + "Variance", 0, 0, high)};
    }

    Color4F color(const std::string& key, const Color4F& fallback) const {
        const ValueMap* dict = dictionary(key);
        if (!dict) return fallback;
        // The longer prefix makes a nested log line name the full path, such as "startColor.r".
        KeyReader inner(*dict, fileName_, prefix_ + key + ".");
        // Each channel falls back on its own, so a dictionary with only "r" keeps the fallback's
        // green, blue and alpha.
        return {inner.number("r", fallback.r, 0, 1), inner.number("g", fallback.g, 0, 1),
                inner.number("b", fallback.b, 0, 1), inner.number("a", fallback.a, 0, 1)};
    }

    ParticleColorRange colorRange(const std::string& key, const Color4F& fallback) const {
        // An absent variance means no spread, whatever the base colour's fallback is.
        return {color(key, fallback), color(key + "Variance", {0, 0, 0, 0})};
    }

    // A missing dictionary or coordinate counts as 0, so the limits passed in should include 0.
    Point point(const std::string& key, float low, float high) const {
        const ValueMap* dict = dictionary(key);
        if (!dict) return Point::kZero;
        KeyReader inner(*dict, fileName_, prefix_ + key + ".");
        return {inner.number("x", 0, low, high), inner.number("y", 0, low, high)};
    }

    bool flag(const std::string& key, bool fallback) const {
        const Value* value = find(key);
        if (!value) return fallback;
        // Integers are accepted alongside booleans. Text is not, so the string "true" is logged
        // and gives the fallback.
        if (value->getType() == Value::Type::Boolean || value->getType() == Value::Type::Integer) return value->asBool();
        complain(key, "is not a boolean");
        return fallback;
    }

    std::string text(const std::string& key, const std::string& fallback) const {
        const Value* value = find(key);
        if (!value) return fallback;
        if (value->getType() == Value::Type::String) return value->asString();
        complain(key, "is not a string");
        return fallback;
    }

    // Its message says that the default is used, so it suits only cases that do so; number() words
    // its own message for clamped values.
    void complain(const std::string& key, const char* what) const {
        logError("%s: \"%s%s\" %s, using the default", fileName_.c_str(), prefix_.c_str(), key.c_str(), what);
    }

private:
    const Value* find(const std::string& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }

    // The pointer leads into the map's own tree, so it must not be used after that map is gone.
    const ValueMap* dictionary(const std::string& key) const {
        const Value* value = find(key);
        if (!value) return nullptr;
        if (value->getType() == Value::Type::Dictionary) return &value->asValueMap();
        complain(key, "is not a dictionary");
        return nullptr;
    }

    // Integers, reals and strings that hold nothing but a number.
    static bool toReal(const Value& value, double& out) {
        switch (value.getType()) {
            case Value::Type::Integer:
            case Value::Type::Real: out = value.asDouble(); return true;
            case Value::Type::String: {
                // The copy has to stay alive to the end of this case, as `begin` and `end` point
                // into it.
                std::string s = value.asString();
                const char* begin = s.c_str();
                char* end = nullptr;
                // strtod() also accepts "nan" and "inf", so text can bring in non-finite values
                // that number() has to catch. For "12px" it stops at the "p", and the string is
                // refused.
                out = std::strtod(begin, &end);
                while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
                return end != begin && end && *end == '\0';
            }
            default: return false;
        }
    }

    const ValueMap& map_;
    const std::string& fileName_;
    std::string prefix_;
};

ParticlePositionType readPositionType(const KeyReader& keys) {
    // A value that is not text has been logged by text() and comes back as "free", so it is not
    // reported a second time below.
    std::string type = keys.text("positionType", "free");
    if (type == "relative") return ParticlePositionType::Relative;
    if (type != "free") keys.complain("positionType", "is neither \"free\" nor \"relative\"");
    return ParticlePositionType::Free;
}
}  // namespace

ReadResult<ParticleEmitterConfig> ParticleEmitterConfig::fromValueMap(const ValueMap& map,
                                                                      const std::string& nameForErrors) {
    if (map.empty()) return ReadError{nameForErrors + ": no emitter settings, particle system not created"};
    KeyReader keys(map, nameForErrors);
    ParticleEmitterConfig config;
    config.textureFile = keys.text("texture", "");
    // Covers an absent, empty or mistyped name. Testing it before the other keys keeps a refused
    // file from also logging all its other bad values.
    if (config.textureFile.empty()) {
        return ReadError{nameForErrors + ": no \"texture\", particle system not created"};
    }
    // The cast drops the fraction, 10.9 becoming 10; the lower limit of 1 is applied first, so the
    // result is never 0.
    config.capacity = static_cast<int>(keys.number("capacity", 100, 1, kMaxCapacity));
    config.duration = keys.number("duration", -1, -kLimit, kLimit);
    config.emissionRate = keys.number("rate", 10, 0, kLimit);
    // Needs the final capacity as its upper limit: with capacity 50, a burst of 80 is cut to 50.
    config.burst = static_cast<int>(keys.number("burst", 0, 0, static_cast<float>(config.capacity)));
    config.life = keys.range("life", 1, 0, kMaxLife);
    config.startSize = keys.range("startSize", 16, 0, kMaxSize);
    // Falls back to the start size just read, so a file giving only startSize 32 gets 32 at both
    // ends. Only the base is taken over; the end's variance is still 0 unless given. endColor and
    // endSpin work the same way, so each start value must be read before its end.
    config.endSize = keys.range("endSize", config.startSize.base, 0, kMaxSize);
    config.startColor = keys.colorRange("startColor", Color4F{1, 1, 1, 1});
    config.endColor = keys.colorRange("endColor", config.startColor.base);
    config.speed = keys.range("speed", 0, -kLimit, kLimit);
    config.angle = keys.range("angle", 0, -kLimit, kLimit);
    config.gravity = keys.point("gravity", -kLimit, kLimit);
    config.radialAcceleration = keys.range("radialAcceleration", 0, -kLimit, kLimit);
    config.tangentialAcceleration = keys.range("tangentialAcceleration", 0, -kLimit, kLimit);
    // The lower limit is 0 here, unlike gravity's, because this is a spread and not a direction;
    // -5 is logged and becomes 0.
    config.positionVariance = keys.point("positionVariance", 0, kLimit);
    config.startSpin = keys.range("startSpin", 0, -kLimit, kLimit);
    config.endSpin = keys.range("endSpin", config.startSpin.base, -kLimit, kLimit);
    config.additive = keys.flag("additive", false);
    config.positionType = readPositionType(keys);
    return config;
}
