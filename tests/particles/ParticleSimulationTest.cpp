/*
 * Drives ParticleSimulation without nodes or drawing and checks how many particles are alive,
 * where they are and when emission ends. The configs come from makeConfig, whose arguments are
 * capacity, duration, rate, life and burst; a duration of -1 emits until stopped and 0 leaves just
 * the burst. Time passes through update(), mostly in frames of a sixtieth of a second, so expected
 * counts follow from rate times frames. Random values come from the process-wide generator seeded
 * by srand48, which is why tests that depend on them seed it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "ParticleTestSupport.h"
#include "engine/particles/ParticleSimulation.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Steps frame by frame instead of once with the total time, so that fractions of a particle must
// be carried from one update to the next.
void run(ParticleSimulation& simulation, int frames) {
    for (int i = 0; i < frames; ++i) simulation.update(kFrame);
}
}  // namespace

// One frame at 10 per second is worth 0.167 of a particle, so nothing appears, but six frames add
// up to one. Dropping the fraction would leave this rate without any particles. The life of 100 s
// and the pool of 1000 keep deaths and a full pool out of the counts.
TEST(ParticleSimulation, EmitsRateTimesElapsedTime) {
    struct Case {
        float rate;
        int frames;
        int expected;
    };
    const Case cases[] = {{10, 1, 0}, {10, 6, 1}, {10, 60, 10}, {10, 150, 25}, {60, 60, 60}, {7.5f, 120, 15}, {0, 60, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << "/s over " << c.frames << " frames");
        ParticleSimulation simulation(makeConfig(1000, -1, c.rate, 100));
        run(simulation, c.frames);
        EXPECT_EQ(simulation.getParticleCount(), c.expected);
        EXPECT_TRUE(simulation.isActive());
    }
}

// Creating the simulation emits nothing; the burst waits for the first update, so the emitter can
// still be positioned before it. After 60 frames the rate has added 10 to the burst of 20.
TEST(ParticleSimulation, BurstComesWithTheFirstUpdate) {
    ParticleSimulation simulation(makeConfig(50, -1, 10, 100, 20));
    EXPECT_EQ(simulation.getParticleCount(), 0);
    simulation.update(kFrame);
    EXPECT_EQ(simulation.getParticleCount(), 20);
    run(simulation, 59);
    EXPECT_EQ(simulation.getParticleCount(), 30);
}

TEST(ParticleSimulation, EmissionsThatFindThePoolFullAreLost) {
    // At 6 per second emissions fall due at frames 10, 20 and 30. The burst is born in frame 1 and
    // starts ageing in frame 2, so after frame 28 it is 0.45 s old and alive, and after frame 29
    // it is 0.467 s old, past its life of 0.46.
    ParticleSimulation simulation(makeConfig(5, -1, 6, 0.46f, 5));
    run(simulation, 1);
    EXPECT_EQ(simulation.getParticleCount(), 5);
    run(simulation, 27);  // two emissions find the pool full meanwhile
    EXPECT_EQ(simulation.getParticleCount(), 5);
    run(simulation, 1);  // the burst dies; the lost two are not made up
    EXPECT_EQ(simulation.getParticleCount(), 0);
    run(simulation, 1);  // 0.5 s: the third one of the rate
    EXPECT_EQ(simulation.getParticleCount(), 1);
}

// Inactive and finished are different states. Emission ends with the first update, but the system
// is finished only once the last particle has died. The 31 frames make 0.517 s, a little more than
// the life of 0.5 s.
TEST(ParticleSimulation, ABurstSystemEndsAndReportsFinished) {
    ParticleSimulation simulation(makeConfig(30, 0, 0, 0.5f, 30));
    simulation.update(kFrame);
    EXPECT_EQ(simulation.getParticleCount(), 30);
    EXPECT_FALSE(simulation.isActive());
    EXPECT_FALSE(simulation.isFinished());
    run(simulation, 31);
    EXPECT_EQ(simulation.getParticleCount(), 0);
    EXPECT_TRUE(simulation.isFinished());
}

TEST(ParticleSimulation, EmitsOnlyForItsDuration) {
    ParticleSimulation simulation(makeConfig(100, 1, 10, 0.25f));
    run(simulation, 59);
    EXPECT_TRUE(simulation.isActive());
    // Frame 60 must end the emission, though sixty float steps of a sixtieth need not add up to
    // exactly 1.
    run(simulation, 1);
    EXPECT_FALSE(simulation.isActive());
    // 16 frames are 0.267 s, enough for a particle born at the very end to outlive its 0.25 s.
    run(simulation, 16);
    EXPECT_TRUE(simulation.isFinished());

    // A long last step still emits only up to the end of the duration.
    ParticleSimulation longStep(makeConfig(100, 1, 10, 100));
    // Five seconds at 10 per second would be 50 particles, but the duration covers one second of
    // them, hence 10.
    longStep.update(5);
    EXPECT_EQ(longStep.getParticleCount(), 10);
    EXPECT_FALSE(longStep.isActive());
}

TEST(ParticleSimulation, StoppingLetsLiveParticlesFinish) {
    ParticleSimulation simulation(makeConfig(100, -1, 20, 1));
    run(simulation, 30);
    int atStop = simulation.getParticleCount();
    ASSERT_EQ(atStop, 10);
    simulation.stop();
    EXPECT_FALSE(simulation.isActive());
    int previous = atStop;
    // The count may stay or fall, but a rise would mean emission went on after stop(). A life is
    // 60 frames; the extra one allows for rounding.
    for (int frame = 0; frame < 61; ++frame) {
        simulation.update(kFrame);
        EXPECT_LE(simulation.getParticleCount(), previous);
        previous = simulation.getParticleCount();
    }
    EXPECT_TRUE(simulation.isFinished());

    // After a reset the same 30 frames give the same 10 particles, so time and fractions from the
    // earlier run must not carry over.
    simulation.reset();
    EXPECT_TRUE(simulation.isActive());
    run(simulation, 30);
    EXPECT_EQ(simulation.getParticleCount(), 10);
}

TEST(ParticleSimulation, SizeColourAndSpinMoveFromStartToEndOverALife) {
    ParticleEmitterConfig config = makeConfig(1, 0, 0, 1, 1);
    config.speed = {100, 0};
    config.angle = {90, 0};
    config.startSize = {10, 0};
    config.endSize = {30, 0};
    config.startColor.base = {1, 1, 1, 1};
    config.endColor.base = {0, 0.5f, 1, 0};
    config.startSpin = {0, 0};
    config.endSpin = {90, 0};
    ParticleSimulation simulation(config);
    simulation.setEmitterPosition({5, 6});
    // A step of no length releases the burst without ageing it, so the next update alone sets the
    // age: 0.5 of a life of 1, the midpoint of each range.
    simulation.update(0);
    ASSERT_EQ(simulation.getParticleCount(), 1);
    simulation.update(0.5f);
    const Particle& p = simulation.getParticle(0);
    EXPECT_NEAR(p.getPosition().x, 5, 1e-3);
    // An angle of 90 points up: 100 units per second for half a second lifts the particle from 6
    // to 56.
    EXPECT_NEAR(p.getPosition().y, 56, 1e-3);
    EXPECT_NEAR(p.size, 20, 1e-4);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-5);
    EXPECT_NEAR(p.color.g, 0.75f, 1e-5);
    EXPECT_NEAR(p.color.b, 1, 1e-5);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5);
    EXPECT_NEAR(p.rotation, 45, 1e-4);
}

// The variance along x puts the particle left or right of the emitter, so radial acceleration acts
// along x and tangential along y. At the emission point itself these directions would not exist,
// hence the check that the offset is not 0.
TEST(ParticleSimulation, AccelerationsActFromTheEmissionPoint) {
    ParticleEmitterConfig config = makeConfig(1, 0, 0, 10, 1);
    config.positionVariance = {20, 0};
    config.gravity = {0, -10};
    config.radialAcceleration = {50, 0};
    config.tangentialAcceleration = {30, 0};
    srand48(3);
    ParticleSimulation simulation(config);
    simulation.setEmitterPosition({100, 100});
    simulation.update(0);
    Point start = simulation.getParticle(0).offset;
    ASSERT_NE(start.x, 0);
    simulation.update(0.1f);
    Point moved = simulation.getParticle(0).offset - start;
    // The side depends on the random draw, so the expected signs follow it instead of assuming
    // one.
    float side = start.x > 0 ? 1.0f : -1.0f;
    // Outward along x by radial, down by gravity, turned counter-clockwise by tangential.
    EXPECT_NEAR(moved.x, side * 50 * 0.01f, 1e-4);
    // The factor 0.01 is 0.1 s squared, without a half: velocity is updated first and then moves
    // the particle for the full step. Radial 50 gives 0.5; in y the result is 0.2 on the right and
    // -0.4 on the left.
    EXPECT_NEAR(moved.y, (-10 + side * 30) * 0.01f, 1e-4);
    EXPECT_EQ(simulation.getParticle(0).origin, Point(100, 100));
}

TEST(ParticleSimulation, ParticlesKeepTheEmitterPositionOfTheirBirth) {
    // 60 per second means one birth a frame, so moving the emitter between two updates gives each
    // particle its own origin. The older one has index 0.
    ParticleSimulation simulation(makeConfig(10, -1, 60, 10));
    simulation.setEmitterPosition({10, 0});
    simulation.update(kFrame);
    simulation.setEmitterPosition({50, 0});
    simulation.update(kFrame);
    ASSERT_EQ(simulation.getParticleCount(), 2);
    EXPECT_EQ(simulation.getParticle(0).getPosition(), Point(10, 0));
    EXPECT_EQ(simulation.getParticle(1).getPosition(), Point(50, 0));
}

TEST(ParticleSimulation, TheSameSeedGivesTheSameRun) {
    ParticleEmitterConfig config = makeConfig(200, -1, 90, 2);
    config.life.variance = 1;
    config.speed = {60, 40};
    config.angle = {90, 180};
    config.startColor.variance = {0.5f, 0.5f, 0.5f, 0.5f};
    config.positionVariance = {10, 10};
    config.gravity = {0, -30};
    // The seed is set right before each run, and a run completes before the next starts.
    // Interleaved runs would draw from the same sequence and spoil each other.
    auto runWithSeed = [&config](long seed) {
        srand48(seed);
        ParticleSimulation simulation(config);
        run(simulation, 120);
        return simulation;
    };
    ParticleSimulation first = runWithSeed(11);
    ParticleSimulation second = runWithSeed(11);
    ParticleSimulation other = runWithSeed(12);
    ASSERT_EQ(first.getParticleCount(), second.getParticleCount());
    bool differs = first.getParticleCount() != other.getParticleCount();
    for (int i = 0; i < first.getParticleCount(); ++i) {
        EXPECT_EQ(first.getParticle(i).getPosition(), second.getParticle(i).getPosition());
        EXPECT_EQ(first.getParticle(i).color, second.getParticle(i).color);
        // The other seed may give fewer particles, so the index is checked before comparing.
        if (i < other.getParticleCount() && first.getParticle(i).getPosition() != other.getParticle(i).getPosition())
            differs = true;
    }
    EXPECT_TRUE(differs);
}

TEST(ParticleSimulation, UnusableStepsChangeNothing) {
    ParticleSimulation simulation(makeConfig(100, -1, 10, 100));
    run(simulation, 30);
    // Were an infinite or NaN step added to the clock or to the emission fraction, later updates
    // could not recover from it.
    for (float dt : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        simulation.update(dt);
    EXPECT_EQ(simulation.getParticleCount(), 5);
    // A huge finite step kills everything alive and fills the pool, no more.
    simulation.update(1e30f);
    EXPECT_EQ(simulation.getParticleCount(), 100);
}

TEST(ParticleSimulation, SettingsBuiltInCodeStillGetABoundedPool) {
    // makeConfig skips the range checks of fromValueMap, so the simulation has to bound the
    // capacity itself. The burst of 5000 then fills whatever pool results.
    const std::pair<int, int> cases[] = {{-3, 1}, {0, 1}, {1000000, ParticleEmitterConfig::kMaxCapacity}};
    for (const auto& c : cases) {
        ParticleSimulation simulation(makeConfig(c.first, 0, 0, 1, 5000));
        simulation.update(kFrame);
        EXPECT_EQ(simulation.getCapacity(), c.second);
        EXPECT_EQ(simulation.getParticleCount(), c.second);
    }
}
