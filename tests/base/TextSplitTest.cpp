/*
 * Checks the text splitters and parseInt with tables of cases, taking std::getline and std::stoi
 * as the measure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/TextSplit.h"

namespace {
std::vector<std::string> strings(const std::vector<std::string_view>& views) {
    // Owned copies, so that the result compares directly with a list of strings.
    return std::vector<std::string>(views.begin(), views.end());
}

// Cut as reading the text line by line with std::getline would.
TEST(TextSplitTest, CutsLinesAndFieldsAsGetlineDoes) {
    using List = std::vector<std::string>;
    const std::pair<std::string, List> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"a\r\nb\r\n", {"a\r", "b\r"}},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(strings(splitLines(text)), lines) << '"' << text << '"';
        // The same table serves for fields: with tabs for newlines, "a\t" still gives one field
        // and an empty text none.
        std::string tabbed = text;
        for (char& c : tabbed)
            if (c == '\n') c = '\t';
        EXPECT_EQ(strings(splitFields(tabbed, '\t')), lines) << '"' << tabbed << '"';
    }
}

TEST(TextSplitTest, ReadsOnlyWholeIntegersInRange) {
    const std::pair<const char*, bool> cases[] = {
        {"42", true}, {"-7", true}, {"2147483647", true}, {"", false}, {"12px", false},
        {"4.5", false}, {"x", false}, {"2147483648", false}, {"-99999999999", false},
    };
    for (const auto& [field, ok] : cases) {
        int value = -1;
        EXPECT_EQ(parseInt(field, value), ok) << field;
        // std::stoi throws on "x" and reads 12 from "12px", so it is asked only about accepted
        // fields.
        if (ok) {
            EXPECT_EQ(value, std::stoi(field)) << field;
        }
    }
}
}  // namespace
