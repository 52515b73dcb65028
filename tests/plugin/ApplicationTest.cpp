/*
 * Checks which object the base class gives out as the shared Application, and which animation
 * intervals it accepts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Application.h"

namespace {
struct IdleApplication : Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};
}  // namespace

TEST(Application, FirstOneMadeIsTheInstanceUntilItDies) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        IdleApplication first;
        EXPECT_EQ(Application::getInstance(), &first);
        {
            // A later object must neither take over the instance nor clear it when it is
            // destroyed.
            IdleApplication second;
            EXPECT_EQ(Application::getInstance(), &first);
        }
        EXPECT_EQ(Application::getInstance(), &first);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST(Application, AnimationIntervalKeepsOnlyPositiveFiniteValues) {
    IdleApplication app;
    EXPECT_DOUBLE_EQ(app.getAnimationInterval(), 1.0 / 60.0);
    app.setAnimationInterval(1.0 / 30.0);
    // Infinity would pass a bare greater-than-zero test, so it is tried as well. The interval is
    // first moved off its default of 1/60, so that falling back to the default would also fail.
    for (double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        app.setAnimationInterval(bad);
        EXPECT_DOUBLE_EQ(app.getAnimationInterval(), 1.0 / 30.0) << bad;
    }
}
