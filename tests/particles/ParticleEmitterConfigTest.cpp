/*
 * Checks how a map of settings becomes a ParticleEmitterConfig: which defaults fill the gaps,
 * which keys are read, and what happens to values that are wrong or out of range. Tests that
 * expect a config go through parse, with a LogCapture made beforehand so that complaints logged
 * while reading can be counted. The rule throughout is that a bad setting costs one logged error
 * and still yields a usable config, whereas a missing or unusable texture yields no config at all.
 * That last case calls fromValueMap directly, since parse treats failure as a test error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "ParticleTestSupport.h"

namespace {
// Builds the nested map form in which the reader takes colours; channels run from 0 to 1.
ValueMap colour(double r, double g, double b, double a) {
    return ValueMap{{"r", Value(r)}, {"g", Value(g)}, {"b", Value(b)}, {"a", Value(a)}};
}

ValueMap point(double x, double y) { return ValueMap{{"x", Value(x)}, {"y", Value(y)}}; }

// Uses EXPECT because a function that returns a value cannot use ASSERT. After a failure it hands
// back a default config, so the caller goes on and may report further mismatches that follow from
// the first.
ParticleEmitterConfig parse(ValueMap map, LogCapture& log) {
    ReadResult<ParticleEmitterConfig> config = ParticleEmitterConfig::fromValueMap(map, "test.plist");
    EXPECT_TRUE(config) << config.getError() << (log.lines.empty() ? "" : log.lines.back().second);
    return config ? config.getValue() : ParticleEmitterConfig{};
}
}  // namespace

TEST(ParticleEmitterConfig, OnlyATextureGivesTheDocumentedDefaults) {
    LogCapture log;
    ParticleEmitterConfig c = parse({{"texture", Value("particles/dot.png")}}, log);
    EXPECT_EQ(c.textureFile, "particles/dot.png");
    EXPECT_EQ(c.capacity, 100);
    EXPECT_TRUE(c.emitsForever());
    EXPECT_FLOAT_EQ(c.emissionRate, 10);
    EXPECT_EQ(c.burst, 0);
    EXPECT_FLOAT_EQ(c.life.base, 1);
    EXPECT_FLOAT_EQ(c.startSize.base, 16);
    EXPECT_FLOAT_EQ(c.endSize.base, 16);
    EXPECT_EQ(c.startColor.base, (Color4F{1, 1, 1, 1}));
    EXPECT_EQ(c.endColor.base, (Color4F{1, 1, 1, 1}));
    EXPECT_FALSE(c.additive);
    EXPECT_EQ(c.positionType, ParticlePositionType::Free);
    // A missing key is no error: defaults are filled in without a log line.
    EXPECT_TRUE(log.lines.empty());
}

TEST(ParticleEmitterConfig, EndValuesDefaultToTheStartValues) {
    LogCapture log;
    // Only start values are given. The end size must therefore be 30, not the 16 that applies when
    // both are missing, and the whole-number spin must be read as a float.
    ParticleEmitterConfig c = parse({{"texture", Value("t.png")},
                                     {"startSize", Value(30.0)},
                                     {"startColor", Value(colour(1, 0.5, 0.25, 0.75))},
                                     {"startSpin", Value(45)}},
                                    log);
    EXPECT_FLOAT_EQ(c.endSize.base, 30);
    EXPECT_EQ(c.endColor.base, (Color4F{1, 0.5f, 0.25f, 0.75f}));
    EXPECT_FLOAT_EQ(c.endSpin.base, 45);
}

// Every documented key, so a misspelt key in the reader shows here.
TEST(ParticleEmitterConfig, ReadsEveryKeyOfTheFormat) {
    LogCapture log;
    // Capacity, rate, life, additive and positionType differ from the defaults tested above, so a
    // key that is skipped shows up. Within each pair the base and variance differ, and so do the
    // two axes of each point, which exposes swapped fields. A new key in the reader needs an entry
    // here and a check below.
    ParticleEmitterConfig c = parse({{"texture", Value("particles/spark.png")},
                                     {"capacity", Value(120)},
                                     {"duration", Value(2.5)},
                                     {"rate", Value(60.0)},
                                     {"burst", Value(7)},
                                     {"life", Value(1.2)},
                                     {"lifeVariance", Value(0.3)},
                                     {"startSize", Value(24.0)},
                                     {"startSizeVariance", Value(2.0)},
                                     {"endSize", Value(4.0)},
                                     {"endSizeVariance", Value(1.0)},
                                     {"startColor", Value(colour(1, 0.8, 0.2, 1))},
                                     {"startColorVariance", Value(colour(0.1, 0.1, 0.1, 0))},
                                     {"endColor", Value(colour(1, 0.2, 0, 0))},
                                     {"endColorVariance", Value(colour(0, 0.2, 0, 0))},
                                     {"speed", Value(80.0)},
                                     {"speedVariance", Value(10.0)},
                                     {"angle", Value(90.0)},
                                     {"angleVariance", Value(20.0)},
                                     {"gravity", Value(point(3, -50))},
                                     {"radialAcceleration", Value(-5.0)},
                                     {"radialAccelerationVariance", Value(1.0)},
                                     {"tangentialAcceleration", Value(6.0)},
                                     {"tangentialAccelerationVariance", Value(2.0)},
                                     {"positionVariance", Value(point(8, 9))},
                                     {"startSpin", Value(10.0)},
                                     {"startSpinVariance", Value(5.0)},
                                     {"endSpin", Value(360.0)},
                                     {"endSpinVariance", Value(15.0)},
                                     {"additive", Value(true)},
                                     {"positionType", Value("relative")}},
                                    log);
    // The message is evaluated only when the check fails, and then the log has at least one line,
    // so front() is valid.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().second;
    EXPECT_EQ(c.textureFile, "particles/spark.png");
    EXPECT_EQ(c.capacity, 120);
    EXPECT_FLOAT_EQ(c.duration, 2.5f);
    EXPECT_FLOAT_EQ(c.emissionRate, 60);
    EXPECT_EQ(c.burst, 7);
    EXPECT_FLOAT_EQ(c.life.base, 1.2f);
    EXPECT_FLOAT_EQ(c.life.variance, 0.3f);
    EXPECT_FLOAT_EQ(c.startSize.base, 24);
    EXPECT_FLOAT_EQ(c.startSize.variance, 2);
    EXPECT_FLOAT_EQ(c.endSize.base, 4);
    EXPECT_FLOAT_EQ(c.endSize.variance, 1);
    EXPECT_EQ(c.startColor.base, (Color4F{1, 0.8f, 0.2f, 1}));
    EXPECT_EQ(c.startColor.variance, (Color4F{0.1f, 0.1f, 0.1f, 0}));
    EXPECT_EQ(c.endColor.base, (Color4F{1, 0.2f, 0, 0}));
    EXPECT_EQ(c.endColor.variance, (Color4F{0, 0.2f, 0, 0}));
    EXPECT_FLOAT_EQ(c.speed.base, 80);
    EXPECT_FLOAT_EQ(c.speed.variance, 10);
    EXPECT_FLOAT_EQ(c.angle.base, 90);
    EXPECT_FLOAT_EQ(c.angle.variance, 20);
    EXPECT_EQ(c.gravity, Point(3, -50));
    EXPECT_FLOAT_EQ(c.radialAcceleration.base, -5);
    EXPECT_FLOAT_EQ(c.radialAcceleration.variance, 1);
    EXPECT_FLOAT_EQ(c.tangentialAcceleration.base, 6);
    EXPECT_FLOAT_EQ(c.tangentialAcceleration.variance, 2);
    EXPECT_EQ(c.positionVariance, Point(8, 9));
    EXPECT_FLOAT_EQ(c.startSpin.base, 10);
    EXPECT_FLOAT_EQ(c.startSpin.variance, 5);
    EXPECT_FLOAT_EQ(c.endSpin.base, 360);
    EXPECT_FLOAT_EQ(c.endSpin.variance, 15);
    EXPECT_TRUE(c.additive);
    EXPECT_EQ(c.positionType, ParticlePositionType::Relative);
}

// The field is fetched through a function returning float, so that whole numbers, flags, enum
// values and single colour channels all fit one table. The key is both what is set in the map and
// what the logged error must mention.
struct BadValueCase {
    const char* key;
    Value value;
    std::function<float(const ParticleEmitterConfig&)> field;
    float expected;
};

TEST(ParticleEmitterConfig, BadValuesAreLoggedAndReplacedOrHeld) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Converted to float only to fit the table; the capacities compared are small enough to be
    // exact.
    auto capacity = [](const ParticleEmitterConfig& c) { return static_cast<float>(c.capacity); };
    auto rate = [](const ParticleEmitterConfig& c) { return c.emissionRate; };
    auto life = [](const ParticleEmitterConfig& c) { return c.life.base; };
    // Two outcomes are mixed here. A value of the wrong kind or one that is not finite gives the
    // default: "lots" leaves capacity at 100 and a NaN rate becomes 10. A finite number outside
    // its range is held to the nearest limit: capacity -5 becomes 1, rate -3 becomes 0 and a red
    // of 2 becomes 1. The text "1e999" is too large for a double and counts as not finite. For
    // life, true gives the default 1, and the logged error shows it was refused, not read as a
    // number.
    const BadValueCase cases[] = {
        {"capacity", Value(-5), capacity, 1},
        {"capacity", Value(0), capacity, 1},
        {"capacity", Value(1000000), capacity, ParticleEmitterConfig::kMaxCapacity},
        {"capacity", Value("lots"), capacity, 100},
        {"capacity", Value(ValueMap{{"x", Value(1)}}), capacity, 100},
        {"rate", Value(nan), rate, 10},
        {"rate", Value(-3.0), rate, 0},
        {"rate", Value(inf), rate, 10},
        {"life", Value(-1.0), life, 0},
        {"life", Value(true), life, 1},
        {"lifeVariance", Value(-0.5), [](const ParticleEmitterConfig& c) { return c.life.variance; }, 0},
        {"burst", Value(-2), [](const ParticleEmitterConfig& c) { return static_cast<float>(c.burst); }, 0},
        {"startSize", Value(-4.0), [](const ParticleEmitterConfig& c) { return c.startSize.base; }, 0},
        {"speed", Value("1e999"), [](const ParticleEmitterConfig& c) { return c.speed.base; }, 0},
        {"startColor", Value(colour(2, 1, 1, 1)), [](const ParticleEmitterConfig& c) { return c.startColor.base.r; },
         1},
        {"startColor", Value(0.5), [](const ParticleEmitterConfig& c) { return c.startColor.base.g; }, 1},
        {"gravity", Value(point(nan, 1)), [](const ParticleEmitterConfig& c) { return c.gravity.x; }, 0},
        {"additive", Value("yes"), [](const ParticleEmitterConfig& c) { return c.additive ? 1.0f : 0.0f; }, 0},
        {"positionType", Value("sideways"),
         [](const ParticleEmitterConfig& c) { return c.positionType == ParticlePositionType::Free ? 1.0f : 0.0f; }, 1},
    };
    for (const BadValueCase& bad : cases) {
        SCOPED_TRACE(bad.key);
        // A fresh log for each case, so the counts below belong to this value alone.
        LogCapture log;
        ParticleEmitterConfig c = parse({{"texture", Value("t.png")}, {bad.key, bad.value}}, log);
        EXPECT_FLOAT_EQ(bad.field(c), bad.expected);
        // Exactly one error must mention the key and exactly one the source name. A value reported
        // twice, or reported without saying where it came from, fails.
        EXPECT_EQ(log.errorCount(bad.key), 1u);
        EXPECT_EQ(log.errorCount("test.plist"), 1u);
    }
}

TEST(ParticleEmitterConfig, BurstIsHeldToTheCapacity) {
    LogCapture log;
    // Neither number is wrong by itself; 80 is only too many for a capacity of 50. The limit for
    // burst thus depends on another key, and the capacity must be settled before burst is held.
    ParticleEmitterConfig c = parse({{"texture", Value("t.png")}, {"capacity", Value(50)}, {"burst", Value(80)}}, log);
    EXPECT_EQ(c.burst, 50);
    EXPECT_EQ(log.errorCount("burst"), 1u);
}

TEST(ParticleEmitterConfig, NumbersWrittenAsTextAreRead) {
    LogCapture log;
    // Text is accepted when it holds a number, with spaces around it allowed, and this is not
    // logged. The table above covers text that holds none.
    ParticleEmitterConfig c = parse({{"texture", Value("t.png")}, {"rate", Value(" 12.5 ")}, {"capacity", Value("30")}}, log);
    EXPECT_FLOAT_EQ(c.emissionRate, 12.5f);
    EXPECT_EQ(c.capacity, 30);
    EXPECT_TRUE(log.lines.empty());
}

TEST(ParticleEmitterConfig, WithoutSettingsOrTextureThereIsNoEmitter) {
    // Covers an empty map, a map without the texture key, and two textures that cannot be used. A
    // number is not turned into a file name.
    const ValueMap cases[] = {
        {},
        {{"capacity", Value(10)}},
        {{"texture", Value("")}},
        {{"texture", Value(3)}},
    };
    for (const ValueMap& map : cases) {
        ReadResult<ParticleEmitterConfig> config = ParticleEmitterConfig::fromValueMap(map, "broken.plist");
        EXPECT_FALSE(config);
        // The message must start with the source name, so rfind limited to position 0 has to
        // return 0. Here the caller gets the reason in the result itself.
        EXPECT_EQ(config.getError().rfind("broken.plist: ", 0), 0u) << config.getError();
    }
}
