/*
 * Feeds JSON text to Json::parse() and checks the tree, or the error, that comes back. A
 * ReadResult is tested as a boolean first; after that getValue() gives the document and getError()
 * the message with its line and column. The cases go from valid values through wrong-type access
 * and malformed text to the limits on depth and size, where the largest accepted input is tried as
 * well as a larger one.
 */
#include <gtest/gtest.h>

#include "engine/io/Json.h"

// The raw string hands the backslashes to the parser untouched, so the escapes are decoded by Json
// and not by the compiler.
TEST(Json, ReadsEveryKindOfValueKeepingMemberOrder) {
    ReadResult<Json> parsed = Json::parse(R"( {"z": [1, -2.5e1, 0.25], "a": {"t": true, "f": false, "n": null},
                               "s": "q\"\\\/\b\f\n\r\t\u00e9\ud83c\udf4c"} )");
    ASSERT_TRUE(parsed) << parsed.getError();
    const Json& doc = parsed.getValue();
    ASSERT_TRUE(doc.isObject());
    ASSERT_EQ(doc.getMembers().size(), 3u);
    EXPECT_EQ(doc.getMembers()[0].first, "z");
    EXPECT_EQ(doc.getMembers()[1].first, "a");

    const std::vector<Json>& numbers = doc.find("z")->getElements();
    ASSERT_EQ(numbers.size(), 3u);
    // These three values are exact in binary, so plain equality holds without a tolerance.
    EXPECT_EQ(numbers[0].asNumber(), 1.0);
    EXPECT_EQ(numbers[1].asNumber(), -25.0);
    EXPECT_EQ(numbers[2].asNumber(), 0.25);

    const Json& flags = *doc.find("a");
    EXPECT_TRUE(flags.find("t")->asBoolean());
    // asBoolean() answers false for other types too, so the type is checked before the value.
    EXPECT_TRUE(flags.find("f")->isBoolean());
    EXPECT_FALSE(flags.find("f")->asBoolean());
    EXPECT_TRUE(flags.find("n")->isNull());
    EXPECT_EQ(flags.find("missing"), nullptr);

    EXPECT_EQ(doc.find("s")->asString(), "q\"\\/\b\f\n\r\t\xc3\xa9\xf0\x9f\x8d\x8c");
}

TEST(Json, AccessorsOfAnotherTypeAnswerNeutralValues) {
    ReadResult<Json> parsed = Json::parse("\"text\"");
    ASSERT_TRUE(parsed);
    const Json& doc = parsed.getValue();
    EXPECT_EQ(doc.asNumber(), 0.0);
    EXPECT_FALSE(doc.asBoolean());
    EXPECT_TRUE(doc.getElements().empty());
    EXPECT_TRUE(doc.getMembers().empty());
    EXPECT_EQ(doc.find("x"), nullptr);
}

TEST(Json, RefusesMalformedTextWithItsPlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A faulty scalar or member name is placed where it starts; other faults
    // where the reader stood when it saw them.
    const Case cases[] = {
        {"", "line 1, column 1: Empty"},
        {"{\"a\": [1, 2", "line 1, column 12: JSON document ended early"},
        {"{\"a\": 1,\n \"b\" 2}", "line 2, column 6: The JSON document has an improper structure"},
        {"{\"a\": 1} x", "line 1, column 10: Unexpected trailing content"},
        {"{a: 1}", "line 1, column 2: The JSON document has an improper structure"},
        {"[1,]", "line 1, column 4: The JSON document has an improper structure"},
        {"[1 2]", "line 1, column 4: The JSON document has an improper structure"},
        {"[01]", "line 1, column 2: Problem while parsing a number"},
        {"[1.]", "line 1, column 2: Problem while parsing a number"},
        {"[-]", "line 1, column 2: Problem while parsing a number"},
        {"[1e999]", "line 1, column 2: Problem while parsing a number"},
        {"[tru]", "line 1, column 2: Problem while parsing an atom starting with the letter 't'"},
        {"[1,\n \"abc", "line 2, column 2: A string is opened, but never closed"},
        {"\"a\tb\"", "line 1, column 3: Within strings, some characters must be escaped"},
        {"[\"\\x\"]", "line 1, column 2: Problem while parsing a string"},
        {"[1,\n \"\\u12g4\"]", "line 2, column 2: Problem while parsing a string"},
        {"[\"\\ud800\"]", "line 1, column 2: Problem while parsing a string"},
        {"[\"\\udc00\"]", "line 1, column 2: Problem while parsing a string"},
        {"{\"a\": 1, \"\\ud800\": 2}", "line 1, column 10: Problem while parsing a string"},
        {"\"abc", "line 1, column 1: A string is opened, but never closed"},
        {"\"\\x\"", "line 1, column 1: Problem while parsing a string"},
        {"[\"a\xc3\"]", "line 1, column 4: The input is not valid UTF-8"},
    };
    for (const Case& c : cases) {
        ReadResult<Json> doc = Json::parse(c.text);
        EXPECT_FALSE(doc) << c.text;
        // The colon after the column number belongs to the match, so column 1 cannot pass for
        // column 12.
        EXPECT_NE(doc.getError().find(c.message), std::string::npos) << c.text << " gave: " << doc.getError();
    }
}

TEST(Json, BoundsNesting) {
    std::string deep(Json::kMaxDepth, '[');
    deep += std::string(Json::kMaxDepth, ']');
    ReadResult<Json> doc = Json::parse(deep);
    EXPECT_TRUE(doc) << doc.getError();

    // No bracket is closed here, so the depth has to be refused before the reader reaches the end
    // of the text and reports that instead.
    std::string tooDeep(100000, '[');
    doc = Json::parse(tooDeep);
    EXPECT_FALSE(doc);
    EXPECT_NE(doc.getError().find("nesting too deep"), std::string::npos);
}

TEST(Json, RefusesTextLongerThanTheLimitUnread) {
    std::string text = "[1]";
    // Spaces after the value are allowed, so "[1]" plus 8388605 of them is valid at exactly the
    // limit.
    text.resize(Json::kMaxBytes, ' ');
    ReadResult<Json> doc = Json::parse(text);
    EXPECT_TRUE(doc) << doc.getError();
    text += ' ';
    doc = Json::parse(text);
    EXPECT_FALSE(doc);
    // The place is the very start because the length is checked before reading.
    EXPECT_NE(doc.getError().find("line 1, column 1: 8388609 bytes of text, more than the 8388608"),
              std::string::npos)
        << doc.getError();
}
