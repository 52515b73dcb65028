/*
 * Runs the line breaker over a table of texts and widths. The breaker measures through the
 * function it is given, so counting characters keeps the expected lines free of any font.
 */
#include <gtest/gtest.h>

#include "engine/render/TextLineBreaker.h"

namespace {
// One unit a character, counting UTF-8 sequences as one.
int characters(const std::string& s) {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: 0xC3 0xA9 counts as one.
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}
}  // namespace

TEST(TextLineBreaker, BreaksAtNewlinesAndBeforeTheWordThatOverflows) {
    struct Case {
        const char* text;
        int wrap;
        std::vector<std::string> lines;
    };
    // A wrap of 0 breaks at newlines only. "a", eight blanks and "b" fit in 10; at 9 the blanks at
    // the break vanish.
    const Case cases[] = {
        {"aaa bbb ccc", 0, {"aaa bbb ccc"}},
        {"aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 6, {"aaa", "bbb", "ccc"}},
        {"one\ntwo three", 0, {"one", "two three"}},
        {"one\n\ntwo", 9, {"one", "", "two"}},
        {"a        b", 10, {"a        b"}},
        {"a        b", 9, {"a", "b"}},
        {"  lead", 10, {"  lead"}},
        {"tail   ", 10, {"tail   "}},
        {"tail   ", 5, {"tail"}},
        {"room        \n\nat the end        ", 20, {"room        ", "", "at the end        "}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"x abcdefghij", 4, {"x", "abcd", "efgh", "ij"}},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        {"", 5, {""}},
    };
    TextLineBreaker breaker(characters);
    // Leftover lines must be replaced, not added to.
    std::vector<std::string> lines{"left over", "from before", "and more", "and more", "and more"};
    for (const Case& c : cases) {
        breaker.breakLines(c.text, c.wrap, lines);
        EXPECT_EQ(lines, c.lines) << "\"" << c.text << "\" at " << c.wrap;
    }
}
