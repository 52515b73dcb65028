#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "support/LogCapture.h"

// Text from a file that reaches a message (a stage file's broken XML, a
// name) cannot retitle the terminal or clear it: its control bytes are shown.
TEST(Log, ControlBytesInAMessageAreShownEscaped) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\x1b]0;owned\x07\x1b[2Jb", "a\\x1b]0;owned\\x07\\x1b[2Jb"},
        {"cr\rdel\x7f", "cr\\x0ddel\\x7f"},
        {"c1 \xc2\x9b" "31m", "c1 \\xc2\\x9b31m"},
        {"kept: tab\there, line\nnext, caf\xc3\xa9 \xc2\xa0", "kept: tab\there, line\nnext, caf\xc3\xa9 \xc2\xa0"},
    };
    for (const auto& [text, shown] : cases) {
        LogCapture log;
        logError("Malformed property list \"%s\"", text.c_str());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].second, "Malformed property list \"" + shown + "\"");
    }
}
