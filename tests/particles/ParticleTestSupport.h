#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "support/LogCapture.h"
#include "engine/io/Value.h"
#include "engine/particles/ParticleEmitterConfig.h"


// Settings in code: a texture and exact lives, so counts are predictable.
inline ParticleEmitterConfig makeConfig(int capacity, float duration, float rate, float life, int burst = 0) {
    ParticleEmitterConfig config;
    config.textureFile = "particles/dot.png";
    config.capacity = capacity;
    config.duration = duration;
    config.emissionRate = rate;
    config.life = {life, 0};
    config.burst = burst;
    return config;
}
