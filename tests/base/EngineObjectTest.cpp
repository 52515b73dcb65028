/*
 * Checks the reference counting that decides when an engine object dies, and the assertion
 * helper's log output. The object tests pass in a counter that the destructor increments, so
 * destruction shows up as a number the test can still read once the object is gone.
 */
#include <gtest/gtest.h>

#include "engine/base/EngineObject.h"
#include "engine/base/Log.h"
#include "support/LogCapture.h"

namespace {
struct Tracked : EngineObject {
    explicit Tracked(int* destroyed) : destroyed_(destroyed) {}
    ~Tracked() override { ++*destroyed_; }
    int* destroyed_;
};
}  // namespace

TEST(EngineObject, AutoreleasedObjectLivesUntilThePoolDrains) {
    int destroyed = 0;
    // The count goes 1 on creation, stays 1 when handed to the pool, 2 after retain, 1 after the
    // drain and 0 after the last release.
    auto* object = new Tracked(&destroyed);
    object->autorelease();
    object->retain();
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(EngineObject, LiveCountFollowsCreationAndDestruction) {
    std::size_t before = EngineObject::getLiveObjectCount();
    int destroyed = 0;
    {
        RefPtr<Tracked> held(new Tracked(&destroyed));
        held->release();  // drop the creator's reference; the holder keeps one
        EXPECT_EQ(EngineObject::getLiveObjectCount(), before + 1);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(EngineObject::getLiveObjectCount(), before);
}

TEST(Log, AssertionWritesBothLogsOnlyWhenItFails) {
    LogCapture capture;
    EXPECT_TRUE(checkAssert(true, "E1", "jni/../../Classes/UserData", "loadData", 12));
    EXPECT_TRUE(capture.lines.empty());
    EXPECT_FALSE(checkAssert(false, "E698989890", "jni/../../Classes/UserData", "loadData", 12));
    // Order matters: the code goes to the debug channel first, then the location to the system
    // error channel.
    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[0], std::make_pair(LogChannel::Debug, std::string("Assert failed: E698989890")));
    EXPECT_EQ(capture.lines[1],
              std::make_pair(LogChannel::SystemError, std::string("jni/../../Classes/UserData function:loadData line:12")));
}
