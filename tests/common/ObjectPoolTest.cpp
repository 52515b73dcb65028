/*
 * Checks how a pool of reusable objects makes, keeps, hands back and deletes them. The pool
 * creates the objects itself, so a type that counts its constructions and destructions in static
 * counters shows what the pool did. The fixture zeroes those counters before each test, because
 * they outlive the objects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/ObjectPool.h"

namespace {
struct Counted {
    static int made;
    static int destroyed;
    Counted() { ++made; }
    ~Counted() { ++destroyed; }
};
int Counted::made = 0;
int Counted::destroyed = 0;

struct ObjectPoolTest : ::testing::Test {
    void SetUp() override { Counted::made = Counted::destroyed = 0; }
};
}  // namespace

TEST_F(ObjectPoolTest, GivesBackSpareObjectsLastInFirstOut) {
    ObjectPool<Counted> pool(128);
    Counted* first = pool.GetObject();
    Counted* second = pool.GetObject();
    EXPECT_EQ(Counted::made, 2) << "an empty pool makes new objects";
    pool.ReturnObject(first);
    pool.ReturnObject(second);
    // A null return is ignored: the count stays at 2.
    pool.ReturnObject(nullptr);
    EXPECT_EQ(pool.getCount(), 2);
    EXPECT_EQ(pool.GetObject(), second);
    EXPECT_EQ(pool.GetObject(), first);
    EXPECT_EQ(Counted::made, 2);
    EXPECT_EQ(pool.getCount(), 0);
    // Objects taken from the pool belong to the caller, so the test deletes them.
    delete first;
    delete second;
}

TEST_F(ObjectPoolTest, AFullPoolDeletesWhatComesBack) {
    ObjectPool<Counted> pool(128);
    std::vector<Counted*> objects;
    for (int i = 0; i < 129; ++i) objects.push_back(pool.GetObject());
    for (Counted* object : objects) pool.ReturnObject(object);
    EXPECT_EQ(pool.getCount(), 128);
    EXPECT_EQ(Counted::destroyed, 1);
    EXPECT_EQ(pool.GetObject(), objects[127]) << "the 129th was the one deleted";
    delete objects[127];
}

TEST_F(ObjectPoolTest, ClearAndDestructionDeleteTheSpareObjects) {
    {
        ObjectPool<Counted> pool(4);
        for (int round = 0; round < 3; ++round) {
            // Only the first round makes objects; the later ones get the same two back.
            Counted* a = pool.GetObject();
            Counted* b = pool.GetObject();
            pool.ReturnObject(a);
            pool.ReturnObject(b);
        }
        EXPECT_EQ(Counted::made, 2) << "recycled nodes and objects, nothing new";
        pool.Clear();
        EXPECT_EQ(pool.getCount(), 0);
        EXPECT_EQ(Counted::destroyed, 2);
        // Leaves a third object spare, so the pool's destructor at the closing brace has something
        // to delete.
        pool.ReturnObject(pool.GetObject());
    }
    EXPECT_EQ(Counted::made, 3);
    EXPECT_EQ(Counted::destroyed, 3);
}
