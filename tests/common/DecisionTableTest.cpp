/*
 * Checks the weighted random tables: select draws an enabled choice in proportion to its weight,
 * and pop draws one and disables it. In a DisorderedDecisionTable choices are known by free ids,
 * in an OrderedDecisionTable by their position. Both keep a running total of the positive enabled
 * weights, which has to follow any change, as draws are scaled to it. The tests read that total
 * from the description text. Randomness is either seeded, to repeat a long run, or set with
 * setNextRandom to force a single draw.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/DisorderedDecisionTable.h"
#include "support/LogCapture.h"
#include "common/OrderedDecisionTable.h"
#include "common/RandomControl.h"

namespace {
// The table's running total, as its description reports it.
float totalOf(const DecisionTable& table) {
    // The total is only available as text with three decimals. "total = " is 8 characters long, so
    // the number starts at text + 8; if it is not found, -1000 is returned, a value no test
    // expects.
    const char* text = std::strstr(table.getDescription(), "total = ");
    return text ? std::strtof(text + 8, nullptr) : -1000;
}

// Ids 0 and 4 weigh 3 and 1, so the total is 4 and id 0 should come up in three draws of four.
// Eleven of the 13 slots stay empty.
struct BoardLikeTable : ::testing::Test {
    void SetUp() override {
        table.construct(13);
        table.addChoice(0, 3);
        table.addChoice(4, 1);
    }
    DisorderedDecisionTable table;
};
}  // namespace

TEST_F(BoardLikeTable, DrawsInProportionToWeight) {
    srand48(20240601);
    int zeros = 0;
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) {
        int id = table.select();
        ASSERT_TRUE(id == 0 || id == 4) << id;
        zeros += id == 0;
    }
    // With 40000 draws the share of zeros has a standard deviation of about 0.002, so 0.01 is a
    // wide margin; the fixed seed makes the result repeat.
    EXPECT_NEAR(static_cast<double>(zeros) / draws, 0.75, 0.01);
    EXPECT_TRUE(table.hasChoice());
}

TEST_F(BoardLikeTable, EndsOfTheRandomRangeMapToFirstAndLastChoice) {
    // The lowest result gives r = 0, which lies in the first choice's share.
    setNextRandom(0);
    EXPECT_EQ(table.select(), 0);
    // The top result rounds to 1.0 in single precision, so r lands on the total itself.
    setNextRandom(0x7FFFFFFF);
    EXPECT_EQ(table.select(), 4);
}

TEST(DisorderedDecisionTable, RoundingAtTheTopStillDrawsTheLastChoice) {
    // With three weights of 0.1 the walk at r = total ends a hair above the last interval.
    DisorderedDecisionTable table;
    table.construct(3);
    for (int id = 1; id <= 3; ++id) table.addChoice(id, 0.1f);
    setNextRandom(0x7FFFFFFF);
    EXPECT_EQ(table.select(), 3);
    // The forced value serves one draw, so it is set again before pop, which must round the same
    // way as select.
    setNextRandom(0x7FFFFFFF);
    EXPECT_EQ(table.pop(), 3);
    EXPECT_FALSE(table.isChoiceEnabled(3));
}

// The weight itself is kept while a choice is disabled: the total goes from 4 to 1, and back to 4
// when the choice is enabled. With nothing enabled select gives -1.
TEST_F(BoardLikeTable, DisablingAChoiceTakesItsWeightOutOfDraws) {
    ASSERT_TRUE(table.setChoiceEnabled(0, false));
    EXPECT_FLOAT_EQ(totalOf(table), 1);
    srand48(7);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(table.select(), 4);
    EXPECT_EQ(table.getEnabledChoiceCount(), 1);
    EXPECT_EQ(table.getDisabledChoiceCount(), 1);
    ASSERT_TRUE(table.setChoiceEnabled(0, true));
    EXPECT_FLOAT_EQ(totalOf(table), 4);
    table.setAllChoicesEnabled(false);
    EXPECT_FALSE(table.hasChoice());
    EXPECT_EQ(table.select(), -1);
    table.setAllChoicesEnabled(true);
    EXPECT_FLOAT_EQ(totalOf(table), 4);
}

TEST_F(BoardLikeTable, PopDrawsEachChoiceOnce) {
    srand48(99);
    int first = table.pop();
    int second = table.pop();
    // The order depends on the draw, but a sum of 4 from two different ids can only be 0 and 4.
    EXPECT_EQ(first + second, 4);
    EXPECT_NE(first, second);
    EXPECT_EQ(table.pop(), -1);
    EXPECT_FALSE(table.hasChoice());
    // Popped choices are disabled, not removed, so they still count.
    EXPECT_EQ(table.getChoiceCount(), 2);
}

TEST_F(BoardLikeTable, DescriptionListsSlotsAndTotal) {
    table.setChoiceEnabled(4, false);
    // A line shows the slot, the id, the weight and the state. The disabled weight of 1 is listed
    // but left out of the total.
    EXPECT_STREQ(table.getDescription(), "\n0: 0\t3.000\tENABLED\n1: 4\t1.000\tDISABLED\n\ntotal = 3.000\n");
}

TEST(DisorderedDecisionTable, WeightChangesKeepTheTotal) {
    // Each step changes one weight; the total must follow the positive enabled weights.
    struct Step {
        const char* what;
        bool (*apply)(DisorderedDecisionTable&);
        float total;
        float weightOf2;
    };
    // The steps build on one another, since they run on a single table. A negative weight adds
    // nothing to the total, so going from -2 to 1 must raise it by 1, not by the 3 that was added.
    // A weight changed while disabled reaches the total only on enabling: 6 is added then.
    const Step steps[] = {
        {"add 5", [](DisorderedDecisionTable& t) { return t.addChoice(2, 5); }, 5, 5},
        {"add -5", [](DisorderedDecisionTable& t) { return t.addChoice(2, -5); }, 0, 0},
        {"add -2", [](DisorderedDecisionTable& t) { return t.addChoice(2, -2); }, 0, -2},
        {"add 3 from negative", [](DisorderedDecisionTable& t) { return t.addChoice(2, 3); }, 1, 1},
        {"set 4", [](DisorderedDecisionTable& t) { return t.setProbability(2, 4); }, 4, 4},
        {"set -1", [](DisorderedDecisionTable& t) { return t.setProbability(2, -1); }, 0, -1},
        {"set 0 from negative", [](DisorderedDecisionTable& t) { return t.setProbability(2, 0); }, 0, 0},
        {"disable", [](DisorderedDecisionTable& t) { return t.setChoiceEnabled(2, false); }, 0, 0},
        {"add 6 while disabled", [](DisorderedDecisionTable& t) { return t.addChoice(2, 6); }, 0, 6},
        {"enable", [](DisorderedDecisionTable& t) { return t.setChoiceEnabled(2, true); }, 6, 6},
        {"set 2 while enabled", [](DisorderedDecisionTable& t) { return t.setProbability(2, 2); }, 2, 2},
    };
    DisorderedDecisionTable table;
    table.construct(4);
    for (const Step& step : steps) {
        ASSERT_TRUE(step.apply(table)) << step.what;
        EXPECT_FLOAT_EQ(totalOf(table), step.total) << step.what;
        EXPECT_FLOAT_EQ(table.getProbability(2), step.weightOf2) << step.what;
        EXPECT_EQ(table.getChoiceCount(), 1) << step.what;
    }
}

// After each random edit the total is summed anew from the weights and compared with the one the
// table keeps. Whole weights from -3 to 5 add up exactly in a float, so rounding cannot hide or
// cause a difference.
TEST(DisorderedDecisionTable, RandomEditsNeverLoseTheTotal) {
    DisorderedDecisionTable table;
    table.construct(6);
    srand48(4242);
    for (int step = 0; step < 3000; ++step) {
        // Eight ids compete for six slots, so some edits meet a full table or an id that is not in
        // it. Those must leave the total alone too.
        int id = static_cast<int>(lrand48() % 8);
        float weight = static_cast<float>(lrand48() % 9) - 3;
        switch (lrand48() % 6) {
            case 0: table.addChoice(id, weight); break;
            case 1: table.setProbability(id, weight); break;
            case 2: table.setChoiceEnabled(id, lrand48() % 2 == 0); break;
            case 3: table.removeChoice(id); break;
            case 4: table.pop(); break;
            // Popping disables choices; enabling them all now and then keeps weights in play over
            // the 3000 steps.
            default: table.setAllChoicesEnabled(true); break;
        }
        float expected = 0;
        for (int other = 0; other < 8; ++other) {
            float w = table.getProbability(other);
            // An id that is not in the table reports a weight of -1 and not enabled, so it adds
            // nothing here.
            if (table.isChoiceEnabled(other) && w > 0) expected += w;
        }
        ASSERT_FLOAT_EQ(totalOf(table), expected) << "after step " << step << table.getDescription();
    }
}

TEST(DisorderedDecisionTable, RemovingKeepsTheOrderOfTheRest) {
    DisorderedDecisionTable table;
    table.construct(3);
    table.addChoice(5, 1);
    table.addChoice(6, 2);
    table.addChoice(7, 3);
    ASSERT_TRUE(table.removeChoice(5));
    EXPECT_FALSE(table.removeChoice(5));
    // The later choices moved up one slot, so id 6 is now in slot 0, and the total fell from 6 to
    // 5.
    EXPECT_STREQ(table.getDescription(), "\n0: 6\t2.000\tENABLED\n1: 7\t3.000\tENABLED\n\ntotal = 5.000\n");
    // The freed slot takes a new choice at the end.
    EXPECT_TRUE(table.addChoice(9, 1));
    // The highest random result draws the last choice, which shows that 9 was put at the end.
    setNextRandom(0x7FFFFFFF);
    EXPECT_EQ(table.select(), 9);
}

TEST(DisorderedDecisionTable, UnknownIdsAndAFullTableChangeNothing) {
    DisorderedDecisionTable table;
    EXPECT_FALSE(table.addChoice(1, 1)) << "no room before construct";
    table.construct(2);
    // Adding by weight alone needs positions as names. This table has ids, so it refuses even with
    // room left.
    EXPECT_FALSE(table.addChoice(1.0f));
    EXPECT_TRUE(table.addChoice(1, 1));
    EXPECT_TRUE(table.addChoice(2, 1));
    EXPECT_FALSE(table.addChoice(3, 1));
    EXPECT_TRUE(table.addChoice(2, 1)) << "an existing id still grows in a full table";
    EXPECT_FLOAT_EQ(table.getProbability(7), -1.0f);
    EXPECT_FALSE(table.setProbability(7, 1));
    EXPECT_FALSE(table.isChoiceEnabled(7));
    EXPECT_FALSE(table.setChoiceEnabled(7, true));
    // Id 1 weighs 1 and id 2 weighs 1 + 1 = 2; the refused calls have left no trace in the sum.
    EXPECT_FLOAT_EQ(totalOf(table), 3);

    // clear empties the table but keeps its two slots, while dispose gives them up, after which
    // adding fails as it did before construct.
    table.clear();
    EXPECT_EQ(table.getChoiceCount(), 0);
    EXPECT_FALSE(table.hasChoice());
    EXPECT_TRUE(table.addChoice(8, 2));
    EXPECT_TRUE(table.addChoice(9, 2));
    EXPECT_FALSE(table.addChoice(10, 2));
    table.dispose();
    EXPECT_EQ(table.getChoiceCount(), 0);
    EXPECT_FALSE(table.addChoice(8, 2));
}

TEST(DisorderedDecisionTable, LongDescriptionIsCut) {
    DisorderedDecisionTable table;
    table.construct(200);
    for (int id = 0; id < 200; ++id) table.addChoice(id, 1);
    // 200 lines of at least 19 characters come to far more than the text can hold. It is cut to
    // 1023 characters and still ends properly. The total stands last, so it is lost in a text this
    // long.
    EXPECT_EQ(std::strlen(table.getDescription()), 1023u);
}

TEST(OrderedDecisionTable, PositionsNameTheChoices) {
    OrderedDecisionTable table;
    table.construct(3);
    // A weight alone goes into the next free position; a position given with the weight must be
    // that same next one while there is room. When the table is full, the first form is refused.
    EXPECT_TRUE(table.addChoice(1.0f));
    EXPECT_TRUE(table.addChoice(1, 2.0f));
    EXPECT_TRUE(table.addChoice(3.0f));
    EXPECT_FALSE(table.addChoice(1.0f));
    EXPECT_FALSE(table.removeChoice(0));
    setNextRandom(0);
    EXPECT_EQ(table.select(), 0);
    setNextRandom(0x7FFFFFFF);
    EXPECT_EQ(table.select(), 2);
    // A full table adds to the weight of the position.
    EXPECT_TRUE(table.addChoice(1, 2.0f));
    EXPECT_FLOAT_EQ(table.getProbability(1), 4);
    EXPECT_TRUE(table.setChoiceEnabled(0, false));
    EXPECT_STREQ(table.getDescription(), "\n0: 1.000\tDISABLED\n1: 4.000\tENABLED\n2: 3.000\tENABLED\n\ntotal = 7.000\n");
    srand48(5);
    int first = table.pop();
    int second = table.pop();
    // Only positions 1 and 2 are still enabled, so two pops give both, in either order.
    EXPECT_EQ(first + second, 3);
    EXPECT_EQ(table.pop(), -1);
}

// A bad position is refused through the return value and also logs one assertion, whose code tells
// which function was called. The table must stay as it was.
TEST(OrderedDecisionTable, BadPositionsAssertAndAreRefused) {
    OrderedDecisionTable table;
    table.construct(3);
    table.addChoice(2.0f);
    struct Case {
        const char* code;
        bool (*refused)(OrderedDecisionTable&);
    };
    const Case cases[] = {
        {"E87876321211", [](OrderedDecisionTable& t) { return !t.addChoice(3, 1.0f); }},
        {"E87876321211", [](OrderedDecisionTable& t) { return !t.addChoice(2, 1.0f); }},  // past the next free slot
        {"E87876321212", [](OrderedDecisionTable& t) { return t.getProbability(1) == -1.0f; }},
        {"E87876321213", [](OrderedDecisionTable& t) { return !t.setProbability(-1, 1.0f); }},
        {"E87876321214", [](OrderedDecisionTable& t) { return !t.isChoiceEnabled(1); }},
        {"E87876321215", [](OrderedDecisionTable& t) { return !t.setChoiceEnabled(5, true); }},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that only its own assertion is compared.
        LogCapture log;
        EXPECT_TRUE(c.refused(table)) << c.code;
        EXPECT_EQ(log.assertions(), std::vector<std::string>{c.code});
        // rfind with start 0 can only match at the beginning, so this checks that the line starts
        // with that text.
        EXPECT_EQ(log.lines.at(1).second.rfind("jni/../../Classes/common/DecisionTable function:", 0), 0u);
    }
    EXPECT_EQ(table.getChoiceCount(), 1);
    EXPECT_FLOAT_EQ(totalOf(table), 2);
}

// While the table has a free slot, a position that is taken cannot be filled again, and the
// refusal logs two assertions. Once the table is full the same call adds to the weight instead.
TEST(OrderedDecisionTable, FillingATakenSlotIsRefused) {
    OrderedDecisionTable table;
    table.construct(2);
    table.addChoice(2.0f);
    LogCapture log;
    EXPECT_FALSE(table.addChoice(0, 1.0f));
    EXPECT_EQ(log.assertions(), (std::vector<std::string>{"E8787676532", "E7655423298"}));
    EXPECT_FLOAT_EQ(table.getProbability(0), 2);
    EXPECT_FLOAT_EQ(totalOf(table), 2);

    table.addChoice(1, 1.0f);
    LogCapture full;
    // Adding a weight of 0 to a full table succeeds but is still reported by an assertion.
    EXPECT_TRUE(table.addChoice(1, 0.0f));
    EXPECT_EQ(full.assertions(), std::vector<std::string>{"E8787878789"});
}
