/*
 * Drives a skeleton node through the running director and judges it by the batches a recording
 * backend receives. SetUp swaps in that backend and a decoder of blank pictures, addBanana puts a
 * node into the scene at (100, 200), and step() then advances and draws it. The tests cover
 * playback, colour and transform, time scale, and shared or failed loading. The skeleton and
 * texture caches are reached through getInstance() and outlive a test, so TearDown empties them
 * lest one test feed the next.
 */
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "support/EngineFixture.h"
#include "support/RecordingRenderBackend.h"

namespace {
// Any file reads as a blank picture of the atlas page's size.
class BlankPageDecoder : public ImageDecoder {
public:
    bool decode(const std::vector<std::uint8_t>&, Image& out, std::string&) override {
        out.width = 128;
        out.height = 64;
        out.pixels.assign(128 * 64 * 4, 255);
        return true;
    }
};

// Averages the four corners, which gives the middle of a rectangle even when it is turned: x
// values of 70, 130, 130 and 70 give 100.
Point centreOf(const TexturedQuad& quad) {
    Point sum;
    for (const TexturedVertex& corner : quad.corners) sum += corner.position;
    return sum / 4;
}

class SkeletonAnimationTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base resets the director and installs its counting backend, so it has to run before
        // that backend is replaced below.
        EngineFixture::SetUp();
        ImageDecoder::setInstance(std::make_unique<BlankPageDecoder>());
        auto backend = std::make_unique<RecordingRenderBackend>();
        // Taken before the move, which leaves the unique_ptr empty. The director owns the backend;
        // this pointer only looks at it.
        recorded_ = backend.get();
        director().setRenderBackend(std::move(backend));
    }
    void TearDown() override {
        // The director is reset before the caches its nodes drew from are emptied.
        EngineFixture::TearDown();
        SkeletonDataCache::getInstance().clear();
        TextureCache::getInstance().removeAllTextures();
        ImageDecoder::setInstance(nullptr);
    }

    SkeletonAnimation* addBanana() {
        SkeletonAnimation* node =
            SkeletonAnimation::createWithFiles("skeleton/Banana.json", "skeleton/Banana.atlas", 1);
        node->setPosition(100, 200);
        scene()->addChild(node);
        return node;
    }

    FixtureRoots roots_;
    RecordingRenderBackend* recorded_ = nullptr;
};
}  // namespace

TEST_F(SkeletonAnimationTest, PlaysItsTracksEachFrameAndDrawsItsPictures) {
    SkeletonAnimation* node = addBanana();
    std::vector<TrackEvent::Type> events;
    node->setTrackListener([&events](const TrackEvent& event) { events.push_back(event.type); });
    TrackEntry* entry = node->setAnimation(0, "BiCat", false);
    ASSERT_NE(entry, nullptr);
    step();
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 1.0f / 60);

    ASSERT_EQ(recorded_->batches.size(), 1u);  // both slots share one page
    const RecordingRenderBackend::Batch& batch = recorded_->batches[0];
    EXPECT_EQ(batch.texture->getName(), "skeleton/Banana.png");
    ASSERT_EQ(batch.quads.size(), 2u);
    Point body = centreOf(batch.quads[0]);
    EXPECT_NEAR(body.x, 100, 0.01f);
    EXPECT_LT(body.y, 200);  // "BiCat" starts pressing the root down

    // With the frame above, 21 frames make 0.35 s, so the unlooped animation has run out and track
    // 0 is empty again.
    step(20);  // past its 0.3 s
    EXPECT_EQ(node->getCurrent(0), nullptr);
    EXPECT_FALSE(node->hasAnimation());
    EXPECT_EQ(events, (std::vector<TrackEvent::Type>{TrackEvent::Type::Complete, TrackEvent::Type::End}));
    EXPECT_EQ(node->getParent(), scene());  // leaving is the caller's choice
}

TEST_F(SkeletonAnimationTest, NodeColourOpacityAndAdditionalTransformReachTheQuads) {
    SkeletonAnimation* node = addBanana();
    node->setOpacity(128);
    node->setColor(Color3B(255, 0, 255));
    AffineTransform lifted = AffineTransform::translation(27, 27);
    node->setAdditionalTransform(&lifted);
    step();
    ASSERT_EQ(recorded_->batches.size(), 1u);
    const TexturedQuad& body = recorded_->batches[0].quads[0];
    Point centre = centreOf(body);
    // 100 + 27, and 200 + 27 below: the additional transform comes on top of the node's own
    // position instead of replacing it.
    EXPECT_NEAR(centre.x, 127, 0.01f);
    EXPECT_NEAR(centre.y, 227, 0.01f);
    EXPECT_EQ(body.corners[0].color, Color4B(255, 0, 255, 128));

    Rect bounds = node->getSkeletonBoundingBox();
    // The body reaches 30 units to each side of its centre at scale 1, and nothing else in the
    // skeleton lies further left or lower.
    EXPECT_NEAR(bounds.getMinX(), 127 - 30, 0.01f);
    EXPECT_NEAR(bounds.getMinY(), 227 - 30, 0.01f);
}

TEST_F(SkeletonAnimationTest, TimeScaleAndSetupPose) {
    SkeletonAnimation* node = addBanana();
    node->setTimeScale(2);
    EXPECT_FLOAT_EQ(node->getTimeScale(), 2);
    TrackEntry* entry = node->setAnimation(0, "Normal", true);
    step(6);
    // Six frames of 1/60 s make 0.1 s, doubled by the time scale.
    EXPECT_NEAR(entry->getTrackTime(), 0.2f, 1e-5f);
    EXPECT_NE(node->getSkeleton()->findBone("stem")->rotation, 10);

    node->clearTracks();
    // Takes effect at once: the bone is read next without another step.
    node->setToSetupPose();
    EXPECT_FLOAT_EQ(node->getSkeleton()->findBone("stem")->rotation, 10);
}

TEST_F(SkeletonAnimationTest, NodesFromTheSameFilesShareOneReading) {
    SkeletonAnimation* first = addBanana();
    SkeletonAnimation* second = addBanana();
    EXPECT_EQ(first->getSkeletonData(), second->getSkeletonData());
    LogCapture log;
    SkeletonAnimation::createWithFiles("skeleton/NoSuch.json", "skeleton/Banana.atlas");
    // One failed load may log more than one line, so the count after the first try is the
    // baseline. The second try must add nothing, which holds only if the failure is remembered as
    // well.
    std::size_t afterFirst = log.errorCount("NoSuch.json");
    EXPECT_GT(afterFirst, 0u);
    SkeletonAnimation::createWithFiles("skeleton/NoSuch.json", "skeleton/Banana.atlas");
    EXPECT_EQ(log.errorCount("NoSuch.json"), afterFirst) << "a failed file is read once";
}

TEST_F(SkeletonAnimationTest, MissingFilesGiveANodeThatShowsNothing) {
    LogCapture log;
    SkeletonAnimation* node = SkeletonAnimation::createWithFiles("skeleton/NoSuch.json", "skeleton/Banana.atlas");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(log.hasError("SkeletonAnimation: no skeleton data"));
    scene()->addChild(node);
    // Without data both calls return null instead of an entry, so a caller has to check before
    // using the result.
    EXPECT_EQ(node->setAnimation(0, "Normal", true), nullptr);
    EXPECT_EQ(node->addAnimation(0, "Normal", true), nullptr);
    EXPECT_FALSE(node->hasAnimation());
    node->setToSetupPose();
    step();
    EXPECT_TRUE(recorded_->batches.empty());
    EXPECT_EQ(node->getSkeletonBoundingBox(), Rect::kZero);
}

TEST_F(SkeletonAnimationTest, SharesDataAlreadyLoaded) {
    // keep drains the autorelease pool, so both loads are done before the nodes are created, which
    // nothing holds until addChild.
    auto data = keep(SkeletonData::createFromFiles("skeleton/Banana.json", "skeleton/Banana.atlas"));
    auto atlas = keep(Atlas::createFromFile("skeleton/Banana.atlas"));
    SkeletonAnimation* first = SkeletonAnimation::createWithData(data.get());
    SkeletonAnimation* second = SkeletonAnimation::createWithFile("skeleton/Banana.json", atlas.get(), 2);
    scene()->addChild(first);
    scene()->addChild(second);
    EXPECT_EQ(first->getSkeletonData(), data.get());
    EXPECT_EQ(second->getSkeletonData()->getAtlas(), atlas.get());
    // The stem's y is 28 at scale 1 and doubles at scale 2, although the atlas is handed in ready
    // made.
    EXPECT_FLOAT_EQ(second->getSkeletonData()->getBones()[1].y, 56);
    step();
    ASSERT_EQ(recorded_->batches.size(), 1u);  // neighbours of one page merge
    EXPECT_EQ(recorded_->batches[0].quads.size(), 4u);
}
