/*
 * Checks printf-style formatting into a caller's buffer, with and without a size, and into a
 * buffer that the helper itself owns. The normal cases compare text and returned length. The
 * bad-argument cases run under a log capture, which ties each mistake to its own assertion code.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "support/LogCapture.h"
#include "common/StringHelper.h"

namespace {
// Kept in a variable so the compiler does not flag the deliberate null format.
const char* const kNoFormat = nullptr;
}  // namespace

TEST(StringFormat, FormatsWithPrintfRulesAndCountsCharacters) {
    char buffer[64];
    EXPECT_EQ(stringFormat(buffer, "Map %02d", 7), 6);
    EXPECT_STREQ(buffer, "Map 07");
    EXPECT_EQ(stringFormat(buffer, sizeof buffer, "%s:%d", "Peach", 8), 7);
    EXPECT_STREQ(buffer, "Peach:8");
}

TEST(StringFormat, SizedFormCutsLongTextInsideItsBuffer) {
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    // Size 8 leaves room for 7 characters and the terminator. The result is the length stored, not
    // the 10 that snprintf would report for the whole word.
    EXPECT_EQ(stringFormat(buffer, 8, "%s", "Watermelon"), 7);
    EXPECT_STREQ(buffer, "Waterme");
    for (int i = 8; i < 16; ++i) EXPECT_EQ(buffer[i], '#') << "written past the size at " << i;
    EXPECT_EQ(stringFormat(buffer, 1, "%s", "Coco"), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(GetString, CutsAt1023CharactersAndIsOverwrittenByTheNextCall) {
    std::string longText(3000, 'x');
    const char* text = getString("%s", longText.c_str());
    EXPECT_EQ(std::strlen(text), 1023u);
    const char* next = getString("stages/stage%d.plist", 12);
    // The same address comes back, so text now reads as the new string too; a caller must copy
    // what it wants to keep.
    EXPECT_EQ(next, text);
    EXPECT_STREQ(next, "stages/stage12.plist");
}

TEST(StringFormat, BadArgumentsRaiseTheirCodesAndWriteNothingHarmful) {
    char buffer[8] = "old";
    struct Case {
        const char* code;
        std::function<int()> call;
    };
    // The calls are stored as lambdas so that each runs inside the loop, after its own capture is
    // in place.
    const Case cases[] = {
        {"E000000001", [] { return stringFormat(nullptr, "%d", 1); }},
        {"E000000002", [&] { return stringFormat(buffer, kNoFormat); }},
        {"E000000003", [] { return stringFormat(nullptr, 8u, "%d", 1); }},
        {"E000000004", [&] { return stringFormat(buffer, 0u, "%d", 1); }},
        {"E000000005", [&] { return stringFormat(buffer, 8u, kNoFormat); }},
        {"E000000006", [] { return static_cast<int>(std::strlen(getString(kNoFormat))); }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(c.call(), 0) << c.code;
        EXPECT_EQ(log.assertions(), std::vector<std::string>{c.code});
        // One side is made a std::string so that the characters are compared, not the pointers.
        std::string function = c.code == std::string("E000000006") ? "getString" : "stringFormat";
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_EQ(log.lines[1].second.rfind("jni/../../Classes/common/StringHelper function:" + function + " line:", 0), 0u)
            << log.lines[1].second;
    }
}
