/*
 * Checks that a message box is written to the log and also handed to a presenter when one is
 * installed, and that a presenter can be removed, even from inside its own call.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/plugin/MessageBox.h"

TEST(MessageBox, GoesToTheLogAndToAnInstalledPresenter) {
    std::vector<std::string> log;
    setLogSink([&log](LogChannel, const std::string& s) { log.push_back(s); });
    std::vector<std::pair<std::string, std::string>> shown;
    setMessageBoxPresenter([&shown](const char* text, const char* title) { shown.emplace_back(text, title); });

    showMessageBox("Nothing to configure.", "Notice");
    showMessageBox(nullptr, nullptr);
    // The presenter and the log sink capture locals by reference, so both are removed before the
    // test returns.
    setMessageBoxPresenter(nullptr);
    showMessageBox("after", "removed");
    setLogSink(nullptr);

    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::make_pair(std::string("Nothing to configure."), std::string("Notice")));
    // Null text and title reach the presenter as empty strings, from which std::string can be
    // built.
    EXPECT_EQ(shown[1], std::make_pair(std::string(), std::string()));
    // Three boxes but two presented: the last one came after the removal and was only logged.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("Notice"), std::string::npos);
    EXPECT_NE(log[0].find("Nothing to configure."), std::string::npos);
}

TEST(MessageBox, PresenterMayReplaceItselfWhileShowing) {
    int calls = 0;
    setMessageBoxPresenter([&calls](const char*, const char*) {
        // Counted before the removal, which may destroy this very lambda and its capture.
        ++calls;
        setMessageBoxPresenter(nullptr);
    });
    showMessageBox("once", "title");
    showMessageBox("twice", "title");
    EXPECT_EQ(calls, 1);
}
