#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleEmitterConfig.h"

// The particles of one emitter, without any drawing: a pool sized once from
// the settings, filled and aged by update(). Random draws come from lrand48,
// so a run after srand48(seed) is the same every time.
class ParticleSimulation {
public:
    explicit ParticleSimulation(const ParticleEmitterConfig& config);

    const ParticleEmitterConfig& getConfig() const { return config_; }

    // Where particles emitted from now on are born, in the caller's space.
    void setEmitterPosition(const Point& position) { emitterPosition_ = position; }
    const Point& getEmitterPosition() const { return emitterPosition_; }

    // Ages and moves the live particles by dt, then emits what the elapsed
    // emission time calls for. A negative or non-finite dt is ignored.
    void update(float dt);

    // Ends emission; live particles go on until they die.
    void stop() { emitting_ = false; }
    // Drops every particle and starts emitting from the beginning.
    void reset();

    bool isActive() const { return emitting_; }
    bool isFinished() const { return !emitting_ && count_ == 0; }

    int getParticleCount() const { return count_; }
    int getCapacity() const { return static_cast<int>(pool_.size()); }
    // Oldest first; index below getParticleCount().
    const Particle& getParticle(int index) const { return pool_[static_cast<std::size_t>(index)]; }

private:
    void advance(float dt);
    void emitUpTo(double totalEmissions);
    bool spawn(Particle& particle) const;

    ParticleEmitterConfig config_;
    std::vector<Particle> pool_;
    int count_ = 0;
    Point emitterPosition_;
    bool emitting_ = true;
    double elapsed_ = 0;
    double emitted_ = 0;
};
