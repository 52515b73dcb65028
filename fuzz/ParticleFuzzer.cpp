// Particle files: the property list, the emitter settings made from it, and
// a few frames of the simulation those settings drive.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/io/PlistParser.h"
#include "engine/particles/ParticleEmitterConfig.h"
#include "engine/particles/ParticleSimulation.h"

namespace {
const char* const kFile = "fuzz/emitter.plist";
constexpr float kLimit = 100000;

// Both ends count as inside; NaN and the infinities fail along with anything past either end.
bool within(float value, float low, float high) { return std::isfinite(value) && value >= low && value <= high; }

// The variance is a spread, so it may not go below 0 even where the base may: speed allows a base
// of -100000 but a variance only from 0 to 100000.
void checkRange(const ParticleRange& range, float low, float high) {
    FUZZ_CHECK(within(range.base, low, high));
    FUZZ_CHECK(within(range.variance, 0, high));
}

void checkColor(const Color4F& color) {
    FUZZ_CHECK(within(color.r, 0, 1) && within(color.g, 0, 1) && within(color.b, 0, 1) && within(color.a, 0, 1));
}

// Every value comes out held to the range the file format documents.
void checkConfig(const ParticleEmitterConfig& c) {
    FUZZ_CHECK(!c.textureFile.empty());
    FUZZ_CHECK(c.capacity >= 1 && c.capacity <= ParticleEmitterConfig::kMaxCapacity);
    FUZZ_CHECK(within(c.duration, -kLimit, kLimit));
    FUZZ_CHECK(within(c.emissionRate, 0, kLimit));
    // The upper bound is this emitter's own capacity, which the check above has already held to
    // kMaxCapacity.
    FUZZ_CHECK(c.burst >= 0 && c.burst <= c.capacity);
    checkRange(c.life, 0, 1000);
    checkRange(c.startSize, 0, 10000);
    checkRange(c.endSize, 0, 10000);
    checkColor(c.startColor.base);
    checkColor(c.startColor.variance);
    checkColor(c.endColor.base);
    checkColor(c.endColor.variance);
    checkRange(c.speed, -kLimit, kLimit);
    checkRange(c.angle, -kLimit, kLimit);
    FUZZ_CHECK(within(c.gravity.x, -kLimit, kLimit) && within(c.gravity.y, -kLimit, kLimit));
    checkRange(c.radialAcceleration, -kLimit, kLimit);
    checkRange(c.tangentialAcceleration, -kLimit, kLimit);
    FUZZ_CHECK(within(c.positionVariance.x, 0, kLimit) && within(c.positionVariance.y, 0, kLimit));
    checkRange(c.startSpin, -kLimit, kLimit);
    checkRange(c.endSpin, -kLimit, kLimit);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // A list that fails to parse becomes an empty map instead of ending the run, so the settings
    // reader also gets to answer for a file with nothing in it.
    ReadResult<ParticleEmitterConfig> config =
        ParticleEmitterConfig::fromValueMap(PlistParser::parse(text, kFile).getValueOr({}), kFile);
    if (!config) return 0;
    checkConfig(config.getValue());

    // Same draws for the same input, so a crash replays.
    srand48(1);
    ParticleSimulation simulation(config.getValue());
    FUZZ_CHECK(simulation.getCapacity() == config->capacity);
    // Eight steps of 1/60 s cover about 0.13 s of play; the count is checked after each step, so
    // an overrun shows up in the frame that caused it.
    for (int frame = 0; frame < 8; ++frame) {
        simulation.update(1.0f / 60);
        FUZZ_CHECK(simulation.getParticleCount() >= 0 && simulation.getParticleCount() <= simulation.getCapacity());
    }
    simulation.stop();
    // Life's base and variance are each at most 1000, so 2000 equals the largest sum the checks
    // above let through. Nothing is checked afterwards: this step can only fail by crashing or by
    // a sanitizer's report.
    simulation.update(2000);
    return 0;
}
