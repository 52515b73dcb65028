#include <gtest/gtest.h>

#include "engine/io/Json.h"

TEST(Json, ReadsEveryKindOfValueKeepingMemberOrder) {
    Json doc;
    std::string error;
    ASSERT_TRUE(Json::parse(R"( {"z": [1, -2.5e1, 0.25], "a": {"t": true, "f": false, "n": null},
                               "s": "q\"\\\/\b\f\n\r\t\u00e9\ud83c\udf4c"} )",
                            doc, error))
        << error;
    ASSERT_TRUE(doc.isObject());
    ASSERT_EQ(doc.getMembers().size(), 3u);
    EXPECT_EQ(doc.getMembers()[0].first, "z");
    EXPECT_EQ(doc.getMembers()[1].first, "a");

    const std::vector<Json>& numbers = doc.find("z")->getElements();
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[0].asNumber(), 1.0);
    EXPECT_EQ(numbers[1].asNumber(), -25.0);
    EXPECT_EQ(numbers[2].asNumber(), 0.25);

    const Json& flags = *doc.find("a");
    EXPECT_TRUE(flags.find("t")->asBoolean());
    EXPECT_TRUE(flags.find("f")->isBoolean());
    EXPECT_FALSE(flags.find("f")->asBoolean());
    EXPECT_TRUE(flags.find("n")->isNull());
    EXPECT_EQ(flags.find("missing"), nullptr);

    EXPECT_EQ(doc.find("s")->asString(), "q\"\\/\b\f\n\r\t\xc3\xa9\xf0\x9f\x8d\x8c");
}

TEST(Json, AccessorsOfAnotherTypeAnswerNeutralValues) {
    Json doc;
    std::string error;
    ASSERT_TRUE(Json::parse("\"text\"", doc, error));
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
    const Case cases[] = {
        {"", "line 1, column 1: unexpected end of text"},
        {"{\"a\": [1, 2", "line 1, column 12: expected ',' or ']'"},
        {"{\"a\": 1,\n \"b\" 2}", "line 2, column 6: expected ':'"},
        {"{\"a\": 1} x", "unexpected text after the document"},
        {"{a: 1}", "expected a member name"},
        {"[1,]", "unexpected character"},
        {"[01]", "expected ',' or ']'"},
        {"[1.]", "malformed number"},
        {"[-]", "malformed number"},
        {"[1e999]", "number out of range"},
        {"[tru]", "unexpected character"},
        {"\"abc", "unterminated string"},
        {"\"a\tb\"", "control character in string"},
        {"\"\\x\"", "unknown escape"},
        {"\"\\u12g4\"", "malformed \\u escape"},
        {"\"\\ud800\"", "unpaired surrogate"},
        {"\"\\udc00\"", "unpaired surrogate"},
    };
    for (const Case& c : cases) {
        Json doc;
        std::string error;
        EXPECT_FALSE(Json::parse(c.text, doc, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
        EXPECT_TRUE(doc.isNull()) << c.text;
    }
}

TEST(Json, BoundsNesting) {
    Json doc;
    std::string error;
    std::string deep(Json::MAX_DEPTH, '[');
    deep += std::string(Json::MAX_DEPTH, ']');
    EXPECT_TRUE(Json::parse(deep, doc, error)) << error;

    std::string tooDeep(100000, '[');
    EXPECT_FALSE(Json::parse(tooDeep, doc, error));
    EXPECT_NE(error.find("nesting too deep"), std::string::npos);
}
