/*
 * Checks how a skeleton's pose is worked out, without a scene or any drawing. Each test loads a
 * small JSON text against the shared atlas, builds a Skeleton from it and compares bones and slots
 * with values worked out by hand. Setup values come first, animation keys are applied on top of
 * them, and world transforms follow from the parents. The Skeleton is given a bare pointer to its
 * data, so each test keeps the data in a RefPtr beside it.
 */
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace {
// The failed expectation prints the JSON but does not stop the test, and the caller still gets the
// null pointer.
RefPtr<SkeletonData> load(const std::string& json, float scale = 1) {
    RefPtr<SkeletonData> data = keep(SkeletonData::createFromText(json, kSmallAtlas, scale));
    EXPECT_TRUE(data) << json;
    return data;
}

void expectPoint(const Point& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-4f);
    EXPECT_NEAR(actual.y, y, 1e-4f);
}
}  // namespace

TEST(SkeletonPose, ChildFollowsItsRotatedScaledParent) {
    // Listed child first: the parent is still posed before it.
    auto data = load(R"({"bones": [{"name": "tip", "parent": "arm", "x": 5, "rotation": 90},
                                   {"name": "arm", "x": 10, "rotation": 90, "scaleX": 2}]})");
    Skeleton skeleton(data.get());
    const Bone& tip = *skeleton.findBone("tip");
    // The tip sits 5 along the arm, doubled to 10 by scaleX, and the arm's x axis points up from
    // (10, 0), hence (10, 10). No update call is needed first, as a new skeleton is already posed.
    expectPoint(tip.world.apply(Point(0, 0)), 10, 10);
    // Along the tip's own x axis: the arm's scale is along the arm's x axis,
    // which the tip's rotation turned away from.
    expectPoint(tip.world.applyToVector(Point(1, 0)), -1, 0);

    skeleton.findBone("arm")->rotation = 0;
    // Changing a bone's fields leaves the world transforms as they were until this call.
    // Afterwards the tip lies at 10 + 2 * 5 = 20 on the x axis.
    skeleton.updateWorldTransform();
    expectPoint(tip.world.apply(Point(0, 0)), 20, 0);
}

TEST(SkeletonPose, SetupPoseRestoresBonesAndSlotsSeparately) {
    auto data = load(R"({"bones": [{"name": "root", "x": 3}],
                         "slots": [{"name": "s", "bone": "root", "attachment": "a", "color": "ff000080"}],
                         "attachments": [{"slot": "s", "name": "a"}]})");
    Skeleton skeleton(data.get());
    Bone& root = *skeleton.findBone("root");
    Slot& slot = *skeleton.findSlot("s");
    // Attachments are held as indices into the data's list: 0 is "a", and -1 shows nothing.
    EXPECT_EQ(slot.attachment, 0);
    EXPECT_FLOAT_EQ(slot.color.g, 0);

    root.x = 50;
    slot.attachment = -1;
    slot.color = Color4F();
    skeleton.setSlotsToSetupPose();
    EXPECT_EQ(slot.attachment, 0);
    EXPECT_FLOAT_EQ(slot.color.a, 0x80 / 255.0f);
    // The moved bone keeps its 50, because only the slots were restored.
    EXPECT_FLOAT_EQ(root.x, 50);

    skeleton.setBonesToSetupPose();
    EXPECT_FLOAT_EQ(root.x, 3);
    // Read without updateWorldTransform, so restoring the bones has to refresh the world
    // transforms too.
    expectPoint(root.world.apply(Point(0, 0)), 3, 0);
    EXPECT_EQ(skeleton.findBone("nobody"), nullptr);
}

TEST(SkeletonPose, KeysAreRelativeToTheSetupPoseAndScaled) {
    auto data = load(R"({"bones": [{"name": "root", "x": 1, "rotation": 10, "scaleX": 2}],
                         "animations": {"move": {"bones": {"root": {
                             "rotate": [{"time": 0, "angle": 20}],
                             "translate": [{"time": 0, "x": 4, "y": 5}],
                             "scale": [{"time": 0, "x": 3, "y": 0.5}]}}}}})",
                     2);
    Skeleton skeleton(data.get());
    data->findAnimation("move")->apply(skeleton, 0);
    const Bone& root = skeleton.getBones()[0];
    // Rotation adds to the setup value: 10 + 20. Translation adds as well, with setup and key
    // lengths both doubled by the load scale: 1 * 2 + 4 * 2 = 10. Scale keys multiply instead, 2 *
    // 3 = 6, and are untouched by the load scale.
    EXPECT_FLOAT_EQ(root.rotation, 30);
    EXPECT_FLOAT_EQ(root.x, 2 + 8);
    EXPECT_FLOAT_EQ(root.y, 10);
    EXPECT_FLOAT_EQ(root.scaleX, 6);
    EXPECT_FLOAT_EQ(root.scaleY, 0.5f);
}

TEST(SkeletonPose, CurvesShapeTheWayBetweenKeys) {
    struct Case {
        const char* curve;
        float progressAtAQuarter;
    };
    // Time 1.25 is a quarter of the way from key 1 to key 2. With t = 0.25, easeIn gives t * t,
    // easeOut gives 1 - 0.75 * 0.75, and easeInOut gives t * t * (3 - 2 * t) = 0.15625. The curve
    // named on a key shapes the stretch after it.
    const Case cases[] = {{"linear", 0.25f},
                          {"stepped", 0},
                          {"easeIn", 0.0625f},
                          {"easeOut", 0.4375f},
                          {"easeInOut", 0.15625f}};
    for (const Case& c : cases) {
        auto data = load(std::string(R"({"bones": [{"name": "root", "rotation": 10}],
                         "animations": {"turn": {"bones": {"root": {"rotate": [
                             {"time": 1, "angle": 0, "curve": ")") +
                         c.curve + R"("}, {"time": 2, "angle": 100}]}}}}})");
        Skeleton skeleton(data.get());
        const Animation& turn = *data->findAnimation("turn");
        turn.apply(skeleton, 1.25f);
        EXPECT_NEAR(skeleton.getBones()[0].rotation, 10 + 100 * c.progressAtAQuarter, 1e-4f) << c.curve;
        // The same skeleton is posed three times in a row, so the results also show that apply
        // starts from the setup pose and does not add to the last one.
        turn.apply(skeleton, 0.5f);  // before the first key: its value
        EXPECT_FLOAT_EQ(skeleton.getBones()[0].rotation, 10) << c.curve;
        turn.apply(skeleton, 5);  // after the last: its value
        EXPECT_FLOAT_EQ(skeleton.getBones()[0].rotation, 110) << c.curve;
    }
}

TEST(SkeletonPose, SlotKeysSwitchAttachmentsAndFadeColours) {
    auto data = load(R"({"bones": [{"name": "root"}],
                         "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
                         "attachments": [{"slot": "s", "name": "a"}, {"slot": "s", "name": "b"}],
                         "animations": {"blink": {"slots": {"s": {
                             "attachment": [{"time": 0.5, "name": "b"}, {"time": 1, "name": null}],
                             "color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "00000000"}]}}}}})");
    Skeleton skeleton(data.get());
    const Animation& blink = *data->findAnimation("blink");
    const Slot& slot = skeleton.getSlots()[0];
    struct Case {
        float time;
        int attachment;
        float alpha;
    };
    // Before its first attachment key the slot still shows "a" from the setup pose, and a switch
    // counts from the exact time of its key, as at 0.5. Colour fades evenly in all four channels,
    // so at 0.25 both red and alpha are 0.75.
    const Case cases[] = {{0.25f, 0, 0.75f}, {0.5f, 1, 0.5f}, {0.75f, 1, 0.25f}, {1, -1, 0}};
    for (const Case& c : cases) {
        blink.apply(skeleton, c.time);
        EXPECT_EQ(slot.attachment, c.attachment) << c.time;
        EXPECT_FLOAT_EQ(slot.color.a, c.alpha) << c.time;
        EXPECT_FLOAT_EQ(slot.color.r, c.alpha) << c.time;
    }
}
