#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/ReadResult.h"
#include "engine/io/Value.h"

enum class ParticlePositionType {
    Free,      // particles stay where they were emitted, in world space
    Relative,  // particles live in the emitter's space and move with it
};

// A value drawn per particle as base + variance · r, r in [-1, 1).
struct ParticleRange {
    float base = 0;
    float variance = 0;
};

struct ParticleColorRange {
    Color4F base{1, 1, 1, 1};
    Color4F variance{0, 0, 0, 0};
};

// Emitter settings as read from a particle file (docs/formats/particles.md),
// every value already held to its documented range.
struct ParticleEmitterConfig {
    static constexpr int kMaxCapacity = 2000;

    std::string textureFile;
    int capacity = 100;
    float duration = -1;  // negative: emit until stopped
    float emissionRate = 10;
    int burst = 0;
    ParticleRange life{1, 0};
    ParticleRange startSize{16, 0};
    ParticleRange endSize{16, 0};
    ParticleColorRange startColor;
    ParticleColorRange endColor;
    ParticleRange speed;
    ParticleRange angle;
    Point gravity;
    ParticleRange radialAcceleration;
    ParticleRange tangentialAcceleration;
    Point positionVariance;
    ParticleRange startSpin;
    ParticleRange endSpin;
    bool additive = false;
    ParticlePositionType positionType = ParticlePositionType::Free;

    bool emitsForever() const { return duration < 0; }

    // The reason, naming nameForErrors, when the map cannot describe an
    // emitter (empty, no texture); every bad value is logged with
    // nameForErrors and replaced.
    static ReadResult<ParticleEmitterConfig> fromValueMap(const ValueMap& map, const std::string& nameForErrors);
};
