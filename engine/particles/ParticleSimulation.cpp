/*
 * Runs one emitter's particles in a fixed pool whose first count_ entries are alive. Each update()
 * ages and moves the live ones, closes the gaps left by the dead, then emits the difference
 * between the total due by now and the total already accounted for. spawn() draws a particle's
 * starting state and its rates of change once, and advance() applies those rates from then on.
 * Seeded runs repeat only while the order and number of random draws stay the same.
 */
#include "engine/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Random.h"

namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// Absorbs the rounding of many small time steps, so 60 steps of 1/60 s at
// 10 per second emit 10 particles, not 9.
constexpr double kEmissionSlack = 1e-6;
// Shorter lives would turn the per-second changes of size, colour and spin
// into overflowing rates.
constexpr float kShortestLife = 0.001f;

// Uniform in [-1, 1).
float randomSpread() { return randomFraction() * 2.0f - 1.0f; }

float draw(const ParticleRange& range) { return range.base + range.variance * randomSpread(); }

float clampUnit(float value) { return std::min(1.0f, std::max(0.0f, value)); }

// Each channel gets its own draw, so a variance shifts the hue as well as the brightness.
Color4F draw(const ParticleColorRange& range) {
    float r = clampUnit(range.base.r + range.variance.r * randomSpread());
    float g = clampUnit(range.base.g + range.variance.g * randomSpread());
    float b = clampUnit(range.base.b + range.variance.b * randomSpread());
    float a = clampUnit(range.base.a + range.variance.a * randomSpread());
    return {r, g, b, a};
}
}  // namespace

ParticleSimulation::ParticleSimulation(const ParticleEmitterConfig& config)
    : config_(config),
      // Settings built in code skip the file's checks; the pool still stays bounded.
      pool_(static_cast<std::size_t>(std::min(ParticleEmitterConfig::kMaxCapacity, std::max(1, config.capacity)))) {}

// Both counters must go back together: with emitted_ left high, nothing would appear until the new
// total had caught up with it. The emitter position is kept.
void ParticleSimulation::reset() {
    count_ = 0;
    emitting_ = true;
    elapsed_ = 0;
    emitted_ = 0;
}

void ParticleSimulation::update(float dt) {
    if (!(dt >= 0) || !std::isfinite(dt)) return;
    // Moving comes before emitting, so the dead free their slots for this step's births and
    // newborn particles are not aged in the step that creates them.
    advance(dt);
    if (!emitting_) return;
    elapsed_ += dt;
    bool forever = config_.emitsForever();
    // Time past the duration does not count: with a duration of 1, a rate of 10 and a first step
    // of 1.5, 10 particles are due, not 15.
    double emittingTime = forever ? elapsed_ : std::min(elapsed_, static_cast<double>(config_.duration));
    // This is a running total, not a number per step, so fractions carry over. With a burst of 5
    // and a rate of 10, 0.25 s gives 5 + 2 = 7. The burst falls due on the first update, even with
    // a dt of 0.
    emitUpTo(config_.burst + std::floor(emittingTime * config_.emissionRate + kEmissionSlack));
    // Cleared after emitting, so an emitter with a duration of 0 still releases its burst.
    if (!forever && elapsed_ >= config_.duration) emitting_ = false;
}

void ParticleSimulation::advance(float dt) {
    // Survivors slide down in place. kept never passes i, so no unread particle is overwritten,
    // and the order stays oldest first.
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        Particle p = pool_[static_cast<std::size_t>(i)];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;

        float distance = p.offset.length();
        // A particle exactly on its origin has no outward direction, so it gets neither radial nor
        // tangential push, and a division by zero is avoided.
        Point radial = distance > 0 ? p.offset / distance : Point::kZero;
        Point tangential(-radial.y, radial.x);
        Point acceleration =
            config_.gravity + radial * p.radialAcceleration + tangential * p.tangentialAcceleration;
        // Velocity changes first and the new velocity moves the particle; swapping the two lines
        // would change every path.
        p.velocity += acceleration * dt;
        p.offset += p.velocity * dt;
        p.color = {clampUnit(p.color.r + p.colorPerSecond.r * dt), clampUnit(p.color.g + p.colorPerSecond.g * dt),
                   clampUnit(p.color.b + p.colorPerSecond.b * dt), clampUnit(p.color.a + p.colorPerSecond.a * dt)};
        p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
        p.rotation += p.rotationPerSecond * dt;
        pool_[static_cast<std::size_t>(kept++)] = p;
    }
    count_ = kept;
}

void ParticleSimulation::emitUpTo(double totalEmissions) {
    double pending = totalEmissions - emitted_;
    if (!(pending > 0)) return;  // also NaN, from settings built in code
    // Records the full total before the limit on free slots applies, so lost emissions are not
    // made up later. With 98 of 100 slots taken and 5 pending, 2 are tried and 3 are gone.
    emitted_ = totalEmissions;
    // Emissions beyond the free slots are lost, as the pool cannot hold them.
    int attempts = static_cast<int>(std::min(pending, static_cast<double>(getCapacity() - count_)));
    for (int i = 0; i < attempts; ++i) {
        // A refused spawn uses up its attempt but not the slot, which the next attempt fills
        // again.
        if (spawn(pool_[static_cast<std::size_t>(count_)])) ++count_;
    }
}

bool ParticleSimulation::spawn(Particle& particle) const {
    float life = draw(config_.life);
    // Written as a negation so that NaN is refused too. A life of 0.5 with a variance of 1 draws
    // from -0.5 up to 1.5, so some attempts end here.
    if (!(life >= kShortestLife)) return false;
    particle.timeToLive = life;
    particle.origin = emitterPosition_;
    particle.offset = {config_.positionVariance.x * randomSpread(), config_.positionVariance.y * randomSpread()};

    float direction = draw(config_.angle) * kDegreesToRadians;
    float speed = draw(config_.speed);
    particle.velocity = Point(std::cos(direction), std::sin(direction)) * speed;
    particle.radialAcceleration = draw(config_.radialAcceleration);
    particle.tangentialAcceleration = draw(config_.tangentialAcceleration);

    Color4F start = draw(config_.startColor);
    Color4F end = draw(config_.endColor);
    particle.color = start;
    particle.colorPerSecond = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                               (end.a - start.a) / life};

    // Negative draws are raised to 0 before the rate is taken, so the size runs between the values
    // really used: from 16 to 0 over a life of 2 is -8 per second.
    float startSize = std::max(0.0f, draw(config_.startSize));
    float endSize = std::max(0.0f, draw(config_.endSize));
    particle.size = startSize;
    particle.sizePerSecond = (endSize - startSize) / life;

    float startSpin = draw(config_.startSpin);
    particle.rotation = startSpin;
    particle.rotationPerSecond = (draw(config_.endSpin) - startSpin) / life;
    return true;
}
