#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "resources/DesignResolution.h"

namespace {

struct Case {
    float frameWidth, frameHeight;
    int rule;
    float width, height;
    ResolutionPolicy policy;
};

// Expected sizes worked out by hand with the rules' own precision: rule 2 in
// single precision, rule 3 in double with single-precision constants.
const Case kCases[] = {
    {540, 960, 1, 540, 960, ResolutionPolicy::NoBorder},
    {1080, 1920, 1, 540, 960, ResolutionPolicy::NoBorder},
    {100, 182, 1, 540, 960, ResolutionPolicy::NoBorder},                 // d = 0.0422
    {100, 183, 2, 540, 989.809021f, ResolutionPolicy::FixedHeight},      // d = 0.0522
    {720, 1340, 2, 540, 1007.56757f, ResolutionPolicy::FixedHeight},
    {540, 1059, 2, 540, 1064.64856f, ResolutionPolicy::FixedHeight},     // d = 0.1833
    {540, 1061, 4, 520, 1060, ResolutionPolicy::ShowAll},                // d = 0.1870
    {480, 1040, 4, 520, 1060, ResolutionPolicy::ShowAll},
    {800, 1280, 3, 602.225403f, 960, ResolutionPolicy::FixedWidth},
    // 2:3 is d = -0.27778 and so still inside rule 3's bound of -0.2778.
    {640, 960, 3, 637.227234f, 960, ResolutionPolicy::FixedWidth},
    {768, 1024, 5, 640, 960, ResolutionPolicy::NoBorder},
    {1000, 1000, 5, 640, 960, ResolutionPolicy::NoBorder},
    // No shape at all: the base design rather than the tablet one.
    {0, 0, 1, 540, 960, ResolutionPolicy::NoBorder},
};

TEST(DesignResolutionTest, FrameShapePicksTheRuleAndSize) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << " x " << c.frameHeight);
        const DesignResolution::Choice choice = DesignResolution::choose(Size(c.frameWidth, c.frameHeight));
        EXPECT_EQ(choice.rule, c.rule);
        EXPECT_FLOAT_EQ(choice.width, c.width);
        EXPECT_FLOAT_EQ(choice.height, c.height);
        EXPECT_EQ(choice.policy, c.policy);
        EXPECT_EQ(choice.forTablets, c.rule == 5);
    }
}

TEST(DesignResolutionTest, ApplySetsTheDirectorAndOnlyTabletsRaiseTheFlag) {
    Director& director = Director::getInstance();
    l_bDesignForTablets = false;
    director.setFrameSize(Size(720, 1340));
    DesignResolution::apply();
    EXPECT_FALSE(l_bDesignForTablets);
    EXPECT_EQ(director.getResolutionPolicy(), ResolutionPolicy::FixedHeight);

    director.setFrameSize(Size(768, 1024));
    DesignResolution::apply();
    EXPECT_TRUE(l_bDesignForTablets);
    EXPECT_EQ(director.getResolutionPolicy(), ResolutionPolicy::NoBorder);
    l_bDesignForTablets = false;
    director.reset();
}

}  // namespace
