/*
 * Feeds property lists to PlistParser, directly as text and through FileUtils from fixture files,
 * and checks the resulting values or the error. A direct parse hands its error back in the
 * ReadResult, while getValueMapFromFile returns an empty map and logs one error line, which is why
 * only the file tests count log lines for failures. The small helpers build well-formed documents
 * around a body, so that a test varies one thing at a time. The later tests push the limits on
 * depth and size and then damage a valid file in many ways.
 */
#include <gtest/gtest.h>

#include <random>

#include "IoTestSupport.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistParser.h"

namespace {
const char kHeader[] = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n";

std::string wrap(const std::string& body) { return kHeader + body + "\n</plist>\n"; }

// The root dictionary counts as a level of its own, so the result is depth + 1 levels deep:
// nested(2) is a dictionary holding an array that holds an empty array.
std::string nested(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return wrap("<dict><key>a</key>" + xml + "</dict>");
}
}  // namespace

TEST(Plist, ReadsEveryValueKindWithEntitiesAndNesting) {
    LogCapture log;
    FileUtils& files = FileUtils::getInstance();
    files.setSearchRoots({kIoFixtures});
    ValueMap map = files.getValueMapFromFile("all-types.plist");
    EXPECT_TRUE(errorLines(log).empty()) << joinedLines(log);

    // The expected text ends in UTF-8 bytes: two for U+00E9 and four for U+1F600, so characters of
    // either length must come out whole.
    EXPECT_EQ(map["Name"].asString(), "Fish & chips <hot> \"now\" 'n' AB\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(map["Blank"].asString(), "  kept as is  ");
    // An empty string element still has the type String; it is not the same as a value that was
    // never set.
    EXPECT_EQ(map["Empty"].getType(), Value::Type::String);
    EXPECT_EQ(map["Empty"].asString(), "");
    EXPECT_EQ(map["Raw"].asString(), "<not a tag> & not an entity");
    EXPECT_EQ(map["Count"].getType(), Value::Type::Integer);
    EXPECT_EQ(map["Count"].asInt(), 42);
    EXPECT_EQ(map["Negative"].asInt(), -7);
    EXPECT_EQ(map["Ratio"].getType(), Value::Type::Real);
    EXPECT_DOUBLE_EQ(map["Ratio"].asDouble(), 3.9);
    EXPECT_EQ(map["Yes"].getType(), Value::Type::Boolean);
    EXPECT_TRUE(map["Yes"].asBool());
    EXPECT_FALSE(map["No"].asBool());
    EXPECT_EQ(map[""].asString(), "empty key");

    const ValueMap& items = map["Items"].asValueMap();
    EXPECT_EQ(items.at("Banana").asInt(), 10);
    const ValueVector& deep = items.at("Nested").asValueMap().at("Deep").asValueVector();
    ASSERT_EQ(deep.size(), 4u);
    EXPECT_EQ(deep[0].asInt(), 1);
    EXPECT_EQ(deep[1].asString(), "two");
    EXPECT_EQ(deep[2].getType(), Value::Type::Array);
    EXPECT_EQ(deep[3].getType(), Value::Type::Dictionary);
    // The eleven keys read above are the whole dictionary. Looking up a missing key with [] would
    // insert it, so the count is taken last and also shows that the file holds nothing else.
    EXPECT_EQ(map.size(), 11u);

    // The three leading bytes are a UTF-8 byte order mark. Stray text before <plist> is an error,
    // but this mark must be skipped.
    ReadResult<ValueMap> bom = PlistParser::parse("\xEF\xBB\xBF" + wrap("<dict><key>a</key><true/></dict>"), "bom");
    ASSERT_TRUE(bom) << bom.getError();
    EXPECT_EQ(bom->size(), 1u);
    // References are decoded once, from left to right: &lt; gives <, &#38; gives & and &gt; gives
    // >. The & that comes out of &#38; must not start a new entity. The attribute on <dict> is
    // accepted and has no effect on the map.
    ReadResult<ValueMap> keys =
        PlistParser::parse(wrap("<dict id=\"a &amp; b\"><key>x &lt;&#38;&gt; y</key><true/></dict>"), "keys");
    ASSERT_TRUE(keys) << keys.getError();
    EXPECT_EQ(keys->count("x <&> y"), 1u);
    EXPECT_TRUE(errorLines(log).empty()) << joinedLines(log);
}

// The stage reader depends on these: text through atoi, reals truncated.
TEST(Plist, IntegerConversionFollowsAtoi) {
    ReadResult<ValueMap> parsed = PlistParser::parse(
        wrap("<dict><key>blank</key><string> 2</string><key>letter</key><string>a</string>"
             "<key>tail</key><string>12abc</string><key>real</key><real>3.9</real>"
             "<key>negativeReal</key><real>-3.9</real><key>huge</key><real>1e300</real>"
             "<key>true</key><true/><key>dict</key><dict/></dict>"),
        "conversions");
    ASSERT_TRUE(parsed) << parsed.getError();
    ValueMap& map = parsed.getValue();
    // Reals are cut toward zero, so -3.9 gives -3 and not -4. 1e300 does not fit an int and must
    // stop at the largest one, since a plain cast would be undefined. "absent" is not in the text:
    // [] inserts a default value for it, which converts to 0.
    const struct {
        const char* key;
        int expected;
    } cases[] = {{"blank", 2},         {"letter", 0}, {"tail", 12},      {"real", 3},   {"negativeReal", -3},
                 {"huge", 2147483647}, {"true", 1},   {"dict", 0},       {"absent", 0}};
    for (const auto& c : cases) EXPECT_EQ(map[c.key].asInt(), c.expected) << c.key;
}

TEST(Plist, MalformedInputGivesAnEmptyMapAndOneErrorWithItsLine) {
    // Each row gives the input, the line the error must name, counted from 1, and a piece of its
    // message. Some inputs sit right at a boundary: 4294967296 is 2 to the power 32, &#x110000; is
    // one past the last Unicode code point, &#xD800; is a surrogate and so no character, and &#x1;
    // is a control character that XML 1.0 does not allow.
    const struct {
        const char* xml;
        int line;
        const char* message;
    } cases[] = {
        {"", 1, "no <plist> element"},
        // The file breaks off on line 4, with <dict> and <plist> still open.
        {"<plist>\n<dict>\n<key>a</key>\n<string>x</string>\n", 4, "Start-end tags mismatch"},
        {"<plist><dict><key>a</key><string>x</dict></plist>", 1, "Start-end tags mismatch"},
        {"<plist><dict><key>a</key>\n<date>2020</date></dict></plist>", 2, "unknown element <date>"},
        {"<plist><dict><key>a</key><string>&nbsp;</string></dict></plist>", 1, "unknown entity \"&nbsp;\""},
        {"<plist><dict><key>a</key><string>&#0;</string></dict></plist>", 1, "invalid character reference"},
        {"<plist><dict><key>a</key><string>&#xD800;</string></dict></plist>", 1, "invalid character reference"},
        {"<plist><dict><key>a</key><string>fish & chips</string></dict></plist>", 1, "'&' that does not start"},
        {"<plist><dict><key>a</key><string>&#x110000;&#x1;</string></dict></plist>", 1, "invalid character reference"},
        // The line is the reference's own, not where its text starts.
        {"<plist><dict><key>a</key><string>&#x9;\n&#1;</string></dict></plist>", 2, "invalid character reference"},
        {"<plist version=\"&nbsp;\"><dict/></plist>", 1, "unknown entity \"&nbsp;\""},
        {"<plist><dict><key>a</key><string>x<b/></string></dict></plist>", 1, "expected text or </string>, found <b>"},
        {"<plist><dict><key>a</key><integer>12a</integer></dict></plist>", 1, "is not a decimal integer"},
        {"<plist><dict><key>a</key><integer>4294967296</integer></dict></plist>", 1, "is out of range"},
        {"<plist><dict><key>a</key><integer></integer></dict></plist>", 1, "empty <integer>"},
        {"<plist><dict><key>a</key><real>fast</real></dict></plist>", 1, "is not a number"},
        {"<plist><dict><key>a</key></dict></plist>", 1, "key \"a\" has no value"},
        {"<plist><dict>\n\nstray<key>a</key><true/></dict></plist>", 1, "unexpected text \"stray\""},
        {"<plist><dict><key>a</key><true>yes</true></dict></plist>", 1, "unexpected text \"yes\""},
        {"<plist><dict/></plist><dict/>", 1, "unexpected <dict> after </plist>"},
        {"<plist><dict/><dict/></plist>", 1, "expected </plist> after the root value"},
        {"junk<plist><dict/></plist>junk", 1, "text \"junk\" outside <plist>"},
        {"<?xml version=\"1.0\"?>\n<plist><dict/></plist>\n\n<![CDATA[x]]>", 4, "text \"x\" outside <plist>"},
        {"<plist>\n<!-- never closed <dict/></plist>", 2, "Error parsing comment"},
        {"<plist><dict><key a=1>a</key><true/></dict></plist>", 1, "Error parsing element attribute"},
        {"<plist></plist>", 1, "<plist> holds no value"},
        {"<dict></dict>", 1, "expected <plist>"},
    };
    for (const auto& c : cases) {
        ReadResult<ValueMap> map = PlistParser::parse(c.xml, "case.plist");
        // Fatal, because the lines below read the error, which only a failed parse has to offer.
        ASSERT_FALSE(map) << c.xml;
        const std::string& line = map.getError();
        EXPECT_NE(line.find("\"case.plist\", line " + std::to_string(c.line) + ":"), std::string::npos) << line;
        EXPECT_NE(line.find(c.message), std::string::npos) << line;
    }
}

TEST(Plist, RootThatIsNotADictionaryIsRefused) {
    ReadResult<ValueMap> map = PlistParser::parse(wrap("<array><integer>1</integer></array>"), "list.plist");
    EXPECT_FALSE(map);
    // The whole message is compared: this error names the root element and carries no line number.
    EXPECT_EQ(map.getError(), "Property list \"list.plist\": the root value is <array>, expected <dict>");
}

TEST(Plist, NestingIsLimited) {
    // The root dictionary is one level, so 63 arrays inside it reach the limit.
    ReadResult<ValueMap> map = PlistParser::parse(nested(PlistParser::kMaxDepth - 1), "deep");
    ASSERT_TRUE(map) << map.getError();
    // However deep the arrays go, the root dictionary has the single key "a".
    EXPECT_EQ(map->size(), 1u);
    // One array more than the accepted case: 64 arrays and the root dictionary make 65 levels.
    map = PlistParser::parse(nested(PlistParser::kMaxDepth), "deeper");
    EXPECT_FALSE(map);
    EXPECT_NE(map.getError().find("nested deeper than 64 levels"), std::string::npos) << map.getError();
    // Far deeper input must not exhaust the stack either.
    EXPECT_FALSE(PlistParser::parse(nested(100000), "abyss"));
}

TEST(Plist, TextLongerThanTheLimitIsRefusedUnread) {
    std::string xml = wrap("<dict><key>a</key><true/></dict>");
    // Pads the document with newlines to exactly the limit. White space after </plist> is allowed,
    // so the text stays valid and only its length is being tested.
    xml.resize(PlistParser::kMaxBytes, '\n');
    ReadResult<ValueMap> map = PlistParser::parse(xml, "limit.plist");
    ASSERT_TRUE(map) << map.getError();
    EXPECT_EQ(map->size(), 1u);
    // The 8388609th byte is one more harmless newline, so the refusal can only come from the
    // length.
    xml += '\n';
    map = PlistParser::parse(xml, "over.plist");
    EXPECT_FALSE(map);
    // Searching backwards from position 0 can only match at the start, so this checks how the
    // message begins.
    EXPECT_EQ(map.getError().rfind("Property list \"over.plist\": 8388609 bytes, more than the 8388608", 0), 0u)
        << map.getError();
}

TEST(Plist, MissingAndTruncatedFilesGiveAnEmptyMapAndNameTheFile) {
    FileUtils& files = FileUtils::getInstance();
    files.setSearchRoots({kIoFixtures});
    {
        // Each block has a capture of its own, so the count of one error belongs to that one file.
        LogCapture log;
        EXPECT_TRUE(files.getValueMapFromFile("stages/stage999.plist").empty());
        EXPECT_EQ(errorLines(log).size(), 1u) << joinedLines(log);
        EXPECT_TRUE(log.hasError("\"stages/stage999.plist\" not found")) << joinedLines(log);
    }
    {
        LogCapture log;
        EXPECT_TRUE(files.getValueMapFromFile("truncated.plist").empty());
        EXPECT_EQ(errorLines(log).size(), 1u) << joinedLines(log);
        // A file that was not found is reported by the name asked for; one that was found but does
        // not parse is reported by its full path and line.
        std::string expected = kIoFixtures + "/truncated.plist\", line 22: Start-end tags mismatch";
        EXPECT_TRUE(log.hasError(expected)) << joinedLines(log);
    }
}

// Every cut and many random byte changes of a valid file: no crash, no
// sanitizer report, and a cut file never reads as a partial map.
TEST(Plist, SurvivesEveryTruncationAndRandomDamage) {
    std::string xml = FileUtils::getInstance().getStringFromFile(kIoFixtures + "/all-types.plist");
    // Fatal, because without the text no closing tag is found, and the loop below would run far
    // past the end of an empty string.
    ASSERT_FALSE(xml.empty());
    // A cut before this point lacks the closing </plist> and so must fail. Later cuts are left out
    // because a text that ends just after the tag is complete.
    std::size_t end = xml.rfind("</plist>");
    for (std::size_t length = 0; length < end; ++length)
        EXPECT_FALSE(PlistParser::parse(xml.substr(0, length), "cut")) << length;

    // The fixed seed makes each run damage the file in the same way, so a crash can be repeated.
    std::mt19937 random(1234);
    // The list has a zero byte in its middle. That is why its length below comes from sizeof less
    // the final terminator, 18 characters, where strlen would stop at the zero.
    const char interesting[] = "<>&;/!?[]\"'#x \n\0a9";
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = xml;
        for (int change = 0; change < 4; ++change) {
            std::size_t at = random() % damaged.size();
            // About half of the changes use a character that means something to the parser; the
            // rest use an arbitrary byte. Two changes of one round may hit the same place.
            damaged[at] = random() % 2 ? interesting[random() % (sizeof interesting - 1)] : static_cast<char>(random());
        }
        // The result is ignored on purpose: damage inside a text can leave the document valid, so
        // only getting through without a crash counts.
        PlistParser::parse(damaged, "damaged");
    }
}
