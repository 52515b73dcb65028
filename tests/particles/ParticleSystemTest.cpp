/*
 * Runs particle systems through their whole life: creation from a file or a config, emission,
 * stopping, leaving the parent, and the quads they finally draw. Most tests call update by hand
 * with a fixed frame, so particle counts follow from rate, life and number of frames; one lets the
 * director do the stepping. Drawing goes through drawTree into a recording backend, whose batches
 * are then inspected. RefPtr keeps a system alive after it has removed itself from its parent,
 * which several checks rely on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ParticleTestSupport.h"
#include "engine/base/EngineObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/RecordingRenderBackend.h"

namespace {
// The frame counts below are chosen against this length: 30 updates make half a second.
constexpr float kFrame = 1.0f / 60.0f;

std::string fixture(const std::string& name) { return std::string(PELLORY_TEST_FIXTURES) + "/particles/" + name; }

// The average of the corners is the centre however the square is scaled or turned.
Point centreOf(const TexturedQuad& quad) {
    Point sum;
    for (const TexturedVertex& v : quad.corners) sum += v.position;
    return sum / 4;
}

// One still particle of side 10, born on the first update.
ParticleEmitterConfig singleParticle(ParticlePositionType type) {
    // With no duration and no rate, the burst of one is the only source of particles, and a life
    // of 10 seconds far outlasts the few updates made.
    ParticleEmitterConfig config = makeConfig(1, 0, 0, 10, 1);
    config.startSize = {10, 0};
    config.endSize = {10, 0};
    config.positionType = type;
    return config;
}

Texture* dotTexture() {
    Image image;
    image.width = 2;
    image.height = 2;
    // Two by two pixels of four bytes each make 16. All are white and opaque, so the texture adds
    // no tint of its own.
    image.pixels.assign(16, 255);
    return Texture::createWithImage(image, "dot", Director::getInstance().getRenderBackend());
}

class ParticleSystemTest : public testing::Test {
protected:
    // The director is reset first so that it lets go of its scene; draining the pool then frees
    // what was only waiting there.
    void TearDown() override {
        Director::getInstance().reset();
        AutoreleasePool::getInstance().drain();
    }

    // Visits the tree from the identity, so quad positions include the root's own transform. The
    // result refers to the fixture's one backend, so finish reading it before drawing again.
    const RecordingRenderBackend& drawTree(SceneNode* root) {
        Renderer renderer;
        root->visit(renderer, AffineTransform::kIdentity);
        renderer.render(backend_, FrameInfo{}, Color4B{0, 0, 0, 255});
        return backend_;
    }

    RecordingRenderBackend backend_;
};
}  // namespace

TEST_F(ParticleSystemTest, CreatesFromAFileAndKeepsItsSettings) {
    LogCapture log;  // the fixture's picture does not exist
    RefPtr<ParticleSystem> system(ParticleSystem::create(fixture("burst.plist")));
    ASSERT_TRUE(system);
    EXPECT_EQ(system->getPositionType(), ParticlePositionType::Relative);
    EXPECT_EQ(system->getBlendMode(), BlendMode::Additive);
    EXPECT_TRUE(system->isAutoRemoveOnFinish());
    EXPECT_EQ(system->getTexture(), nullptr);
    // One update brings out the entire burst and ends emission: 40 particles live on in a system
    // that is no longer active.
    system->update(kFrame);
    EXPECT_EQ(system->getParticleCount(), 40);
    EXPECT_FALSE(system->isActive());
}

TEST_F(ParticleSystemTest, OutOfRangeFileValuesAreHeldAndLogged) {
    LogCapture log;
    RefPtr<ParticleSystem> system(ParticleSystem::create(fixture("out-of-range.plist")));
    ASSERT_TRUE(system);
    EXPECT_EQ(system->getPositionType(), ParticlePositionType::Free);
    for (const char* key : {"capacity", "rate", "life", "positionType"}) EXPECT_EQ(log.errorCount(key), 1u) << key;
    // Life held to 0: nothing is ever born, and nothing crashes.
    for (int i = 0; i < 10; ++i) system->update(kFrame);
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, UnreadableFilesGiveNoSystem) {
    // One file that breaks off and one that does not exist. Both must give null and at least one
    // error that names the path.
    for (const std::string& name : {fixture("truncated.plist"), std::string("particles/no-such-file.plist")}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(ParticleSystem::create(name), nullptr);
        EXPECT_GE(log.errorCount(name), 1u);
    }
}

TEST_F(ParticleSystemTest, AFinishedSystemLeavesItsParentUnlessToldToStay) {
    for (bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove);
        RefPtr<SceneNode> parent(SceneNode::create());
        // Emits for 0.2 s at 50 a second, so at most 10 particles, each living 0.36 s. The last
        // one dies at about 0.56 s: some are left after 30 updates (0.5 s) and none after 36 (0.6
        // s). The RefPtr keeps the system readable once the parent has dropped it.
        RefPtr<ParticleSystem> system(ParticleSystem::createWithConfig(makeConfig(10, 0.2f, 50, 0.36f)));
        system->setAutoRemoveOnFinish(autoRemove);
        parent->addChild(system.get());
        for (int i = 0; i < 30; ++i) system->update(kFrame);  // 0.5 s: stopped, particles still alive
        EXPECT_FALSE(system->isActive());
        EXPECT_GT(system->getParticleCount(), 0);
        EXPECT_EQ(system->getParent(), parent.get());
        for (int i = 0; i < 6; ++i) system->update(kFrame);
        EXPECT_EQ(system->getParticleCount(), 0);
        // One comparison serves both passes: the parent must be gone exactly when auto-removal is
        // on.
        EXPECT_EQ(system->getParent() == nullptr, autoRemove);
    }
}

TEST_F(ParticleSystemTest, StoppedByHandItFinishesItsParticlesFirst) {
    RefPtr<SceneNode> parent(SceneNode::create());
    // A duration of -1 emits until stopped. At 30 a second, half a second gives 15 particles, and
    // with a life of 0.5 s none has died by then.
    RefPtr<ParticleSystem> system(ParticleSystem::createWithConfig(makeConfig(100, -1, 30, 0.5f)));
    parent->addChild(system.get());
    for (int i = 0; i < 30; ++i) system->update(kFrame);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 15);
    // 20 more updates are 0.33 s, so the youngest particles are still alive and keep the system in
    // its parent. The 11 after that bring it to 0.52 s, past the life of even the last one born.
    for (int i = 0; i < 20; ++i) system->update(kFrame);
    EXPECT_GT(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), parent.get());
    for (int i = 0; i < 11; ++i) system->update(kFrame);
    EXPECT_EQ(system->getParent(), nullptr);

    // Resetting works on a system that has already left its parent, and makes it emit again.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, StepsItselfOnARunningSceneAndIsReleasedWhenDone) {
    Director& director = Director::getInstance();
    // Counted before anything is created, so the final comparison shows whether every object made
    // here was freed.
    std::size_t liveBefore = EngineObject::getLiveObjectCount();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    director.step(kFrame);
    scene->addChild(ParticleSystem::createWithConfig(makeConfig(20, 0, 0, 0.25f, 20)), 10);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    // A plain pointer on purpose: the test holds no reference, so the scene's removal can free the
    // system. It must not be used after the loop below.
    auto* system = static_cast<ParticleSystem*>(scene->getChildren().front());
    director.step(kFrame);
    director.step(kFrame);
    EXPECT_EQ(system->getParticleCount(), 20);
    // 20 frames are 0.33 s, longer than the life of 0.25 s, so the system finishes and removes
    // itself.
    for (int i = 0; i < 20; ++i) director.step(kFrame);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Both the director and the pool may still hold references, so they are emptied before
    // counting.
    director.reset();
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(EngineObject::getLiveObjectCount(), liveBefore);
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindAndRelativeOnesFollow) {
    struct Case {
        ParticlePositionType type;
        Point expectedCentre;
    };
    // A free particle keeps its birthplace: parent (30, 20) plus (100, 100) gives (130, 120). A
    // relative one moves with the system: (30, 20) plus (200, 150) gives (230, 170).
    const Case cases[] = {{ParticlePositionType::Free, {130, 120}}, {ParticlePositionType::Relative, {230, 170}}};
    for (const Case& c : cases) {
        RefPtr<SceneNode> parent(SceneNode::create());
        parent->setPosition(30, 20);
        RefPtr<ParticleSystem> system(ParticleSystem::createWithConfig(singleParticle(c.type)));
        system->setTexture(dotTexture());
        system->setPosition(100, 100);
        parent->addChild(system.get());
        // The particle is born in this update, at the first position. Moving the system before it
        // would make both cases draw in the same place.
        system->update(kFrame);
        system->setPosition(200, 150);
        system->update(kFrame);

        const RecordingRenderBackend& drawn = drawTree(parent.get());
        ASSERT_EQ(drawn.batches.size(), 1u);
        ASSERT_EQ(drawn.batches[0].quads.size(), 1u);
        Point centre = centreOf(drawn.batches[0].quads[0]);
        EXPECT_NEAR(centre.x, c.expectedCentre.x, 1e-3);
        EXPECT_NEAR(centre.y, c.expectedCentre.y, 1e-3);
    }
}

TEST_F(ParticleSystemTest, DrawsOneBatchOfSquaresShapedByTheNode) {
    // 60 a second over 30 frames makes 30 particles. That is below the capacity of 50, and a life
    // of 10 s means none has died, hence 30 quads.
    ParticleEmitterConfig config = makeConfig(50, -1, 60, 10);
    config.startSize = config.endSize = {10, 0};
    config.startColor.base = config.endColor.base = {1, 0.5f, 0, 1};
    config.additive = true;
    RefPtr<ParticleSystem> system(ParticleSystem::createWithConfig(config));
    system->setTexture(dotTexture());
    system->setScale(2);
    system->setOpacity(128);
    for (int i = 0; i < 30; ++i) system->update(kFrame);

    const RecordingRenderBackend& drawn = drawTree(system.get());
    ASSERT_EQ(drawn.batches.size(), 1u);
    EXPECT_EQ(drawn.batches[0].blend, BlendMode::Additive);
    EXPECT_EQ(drawn.batches[0].texture, system->getTexture());
    ASSERT_EQ(drawn.batches[0].quads.size(), 30u);
    const TexturedQuad& quad = drawn.batches[0].quads[0];
    // Bottom-left, bottom-right, top-right, top-left; side 10 scaled by 2.
    EXPECT_NEAR(quad.corners[1].position.x - quad.corners[0].position.x, 20, 1e-4);
    EXPECT_NEAR(quad.corners[3].position.y - quad.corners[0].position.y, 20, 1e-4);
    EXPECT_NEAR(quad.corners[2].position.x, quad.corners[1].position.x, 1e-4);
    EXPECT_EQ(quad.corners[0].u, 0);
    EXPECT_EQ(quad.corners[2].u, 1);
    // The colour 1, 0.5, 0 becomes 255, 128, 0, and the node's opacity of 128 shows only in alpha:
    // red stays at 255 and is not dimmed by it.
    EXPECT_EQ(quad.corners[0].color, (Color4B{255, 128, 0, 128}));
}

TEST_F(ParticleSystemTest, SpinTurnsTheSquareClockwise) {
    ParticleEmitterConfig config = singleParticle(ParticlePositionType::Relative);
    // Start and end are equal and without variance, so the angle is 90 degrees at whatever age the
    // particle is drawn.
    config.startSpin = {90, 0};
    config.endSpin = {90, 0};
    RefPtr<ParticleSystem> system(ParticleSystem::createWithConfig(config));
    system->setTexture(dotTexture());
    system->update(kFrame);
    // The reference stays valid because the quads live in the fixture's backend, not in a
    // temporary.
    const TexturedQuad& quad = drawTree(system.get()).batches.at(0).quads.at(0);
    // A quarter turn clockwise brings the bottom-left corner to the top-left.
    EXPECT_NEAR(quad.corners[0].position.x, -5, 1e-4);
    // With side 10 the unturned corner lies at (-5, -5); a clockwise quarter turn takes it to (-5,
    // 5). A turn the other way would give (5, -5).
    EXPECT_NEAR(quad.corners[0].position.y, 5, 1e-4);
}

// Whatever a file holds, the quads stay finite: every key at the ends of
// what it may hold, with ordinary frames and one enormous one.
TEST_F(ParticleSystemTest, ExtremeSettingsStillDrawFiniteQuads) {
    const char* keys[] = {"capacity", "duration", "rate", "burst", "life", "lifeVariance", "startSize",
                          "endSizeVariance", "speed", "speedVariance", "angle", "radialAcceleration",
                          "tangentialAcceleration", "startSpin", "endSpinVariance"};
    // Huge, hugely negative, tiny, the largest 32-bit integer, and infinity written as text.
    const Value extremes[] = {Value(1e30), Value(-1e30), Value(1e-30), Value(2147483647), Value("inf")};
    LogCapture log;
    for (const char* key : keys) {
        for (const Value& extreme : extremes) {
            // The other settings are already large, so that products of speed, acceleration and
            // time grow far. The key under test then replaces its entry or adds one.
            ValueMap map{{"texture", Value("t.png")},        {"rate", Value(500.0)},
                         {"life", Value(1000.0)},            {"speed", Value(100000.0)},
                         {"gravity", Value(ValueMap{{"x", Value(1e9)}, {"y", Value(-1e9)}})},
                         {"radialAcceleration", Value(100000.0)}, {"endSize", Value(10000.0)}};
            map[key] = extreme;
            auto config = ParticleEmitterConfig::fromValueMap(map, "extreme.plist");
            // Even the worst value must still yield a config, as it is held or replaced while
            // reading.
            ASSERT_TRUE(config) << config.getError();
            RefPtr<ParticleSystem> system(ParticleSystem::createWithConfig(config.getValue()));
            system->setTexture(dotTexture());
            for (int i = 0; i < 20; ++i) system->update(kFrame);
            // A single step of 900 seconds. Unless life itself is the key being changed, the life
            // of 1000 keeps particles alive through it, so their far-flung positions really are
            // drawn.
            system->update(900);
            // Settings that give birth to nothing, such as a life held to 0, leave no quads to
            // check and pass.
            for (const auto& batch : drawTree(system.get()).batches)
                for (const TexturedQuad& quad : batch.quads)
                    for (const TexturedVertex& v : quad.corners)
                        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y)) << key;
        }
    }
}
