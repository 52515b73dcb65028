/*
 * Exercises the bridge through which game code calls host methods, found by class, name and
 * signature, and the service wrappers built on it. The tests register lambdas as host methods,
 * call the wrappers and check what arrives and what comes back; a lookup that finds nothing gives
 * false or an empty string. The last tests cover the log lines of the native callback and the
 * desktop host, which writes analytics to a file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/SettingsStore.h"
#include "platform/DesktopHost.h"
#include "platform/HostBridge.h"
#include "platform/HostClassPaths.h"
#include "platform/NativeCallback.h"
#include "services/AdmobHelper.h"
#include "services/EasyTrackerHelper.h"
#include "services/FacebookInterface.h"
#include "shell/MainMenuScene.h"
#include "support/LogCapture.h"
#include "support/TemporaryDirectory.h"

namespace {

// The bridge is a single shared instance, so it is emptied on both sides of a test. Clearing
// afterwards matters too: some lambdas hold references to a test's local variables and must not be
// callable once that test is over.
class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { HostBridge::getInstance().removeAllMethods(); }
    void TearDown() override { HostBridge::getInstance().removeAllMethods(); }
    HostBridge& bridge() { return HostBridge::getInstance(); }
};

TEST_F(HostBridgeTest, FailedLookupSkipsTheCallAndAnswersFalseOrEmpty) {
    EXPECT_FALSE(bridge().callVoid(HostClassPaths::kAppActivity, "showInterstitialAd", "()V"));
    EXPECT_FALSE(bridge().callBoolean(HostClassPaths::kAppActivity, "isInstalledSorvel", "()Z"));
    EXPECT_EQ(bridge().callString(HostClassPaths::kFacebookConnectPlugin, "getStatus", "(I)Ljava/lang/String;"), "");
    // Null for the class, name and signature counts as one more failed lookup.
    EXPECT_FALSE(bridge().callVoid(nullptr, nullptr, nullptr));
    EXPECT_FALSE(MainMenuScene::isSorvelInstalled());
    EXPECT_FALSE(MainMenuScene::OpenSorvelGame());
    EXPECT_EQ(FacebookInterface::getStatus(1), "");
    // The wrappers find nothing to call and go on.
    AdmobHelper::showInterstitialAd();
    EasyTrackerHelper::trackEvent("GamePlay", "UseItem", "Bomb", 1);
    FacebookInterface::login(3, "publish");
}

TEST_F(HostBridgeTest, LookupNeedsClassNameAndSignatureAndHappensAtEachCall) {
    int calls = 0;
    // The wrapper asks for "()Z", so this method must not run; the counter staying at 0 shows that
    // it is not called and its answer merely dropped.
    bridge().registerMethod(HostClassPaths::kAppActivity, "isInstalledSorvel", "()V", [&](const HostArguments&) {
        ++calls;
        return HostValue(true);
    });
    EXPECT_FALSE(MainMenuScene::isSorvelInstalled());  // wrong signature
    bridge().registerMethod(HostClassPaths::kFacebookPostPlugin, "isInstalledSorvel", "()Z",
                            [&](const HostArguments&) { return HostValue(true); });
    EXPECT_FALSE(MainMenuScene::isSorvelInstalled());  // wrong class
    EXPECT_EQ(calls, 0);

    // The two misses above are not remembered: the same wrapper finds this method as soon as it is
    // registered.
    bridge().registerMethod(HostClassPaths::kAppActivity, "isInstalledSorvel", "()Z",
                            [](const HostArguments&) { return HostValue(true); });
    EXPECT_TRUE(MainMenuScene::isSorvelInstalled());
    // An empty function under the same key replaces the working one, and the answer goes back to
    // false.
    bridge().registerMethod(HostClassPaths::kAppActivity, "isInstalledSorvel", "()Z", nullptr);
    EXPECT_FALSE(MainMenuScene::isSorvelInstalled());
}

TEST_F(HostBridgeTest, WrappersPassTheirArgumentsInOrder) {
    std::vector<HostValue> seen;
    bridge().registerMethod(HostClassPaths::kFacebookPostPlugin, "postStatus",
                            "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                            [&](const HostArguments& args) {
                                // Copied out of the call, so that the arguments can be checked
                                // after it has returned.
                                seen = args;
                                return HostValue();
                            });
    bridge().registerMethod(HostClassPaths::kFacebookConnectPlugin, "getStatus", "(I)Ljava/lang/String;",
                            [](const HostArguments& args) { return HostValue("status " + std::to_string(args.at(0).number)); });
    FacebookInterface::postStatus(7, "a", "b", "c", nullptr, "e");
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].number, 7);
    EXPECT_EQ(seen[1].text, "a");
    EXPECT_EQ(seen[4].text, "");  // a null text reaches the host as empty
    EXPECT_EQ(seen[5].text, "e");
    EXPECT_EQ(FacebookInterface::getStatus(4), "status 4");
}

// The game reads the host's text and does nothing with it; a null text
// reads as empty.
TEST_F(HostBridgeTest, NativeCallbackAcceptsAnyText) {
    LogCapture log;
    Java_com_tolmar_quandel_FacebookConnectPlugin_nativeCallback(nullptr, nullptr, 2, "done");
    Java_com_tolmar_quandel_FacebookConnectPlugin_nativeCallback(nullptr, nullptr, -1, nullptr);
    EXPECT_TRUE(log.has("Facebook call-back 2: done"));
    EXPECT_TRUE(log.has("Facebook call-back -1: "));
    EXPECT_EQ(log.errorCount(""), 0u);
}

// Gives no lines when the file cannot be opened, so a missing file shows up as a failed
// comparison.
std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(HostBridgeTest, DesktopHostAppendsAnalyticsAsJsonLines) {
    TemporaryDirectory data;
    // The nested folder is not made here, so the expected lines can be there only if the code
    // under test creates it.
    SettingsStore::getInstance().setDataDirectory(data.path + "/nested");
    DesktopHost::registerMethods();

    EasyTrackerHelper::trackView("MapScreen");
    EasyTrackerHelper::trackEvent("MapScene1", "ChooseLevel", "Level 21", 3);
    // The text holds quotes, a backslash, a newline, a tab and the byte 1. All of them must be
    // escaped, or the newline would split the record and readLines would return more than three
    // entries.
    EasyTrackerHelper::trackView("say \"hi\"\\\n\t\x01");
    EXPECT_EQ(DesktopHost::getAnalyticsPath(), data.path + "/nested/analytics.jsonl");
    EXPECT_EQ(readLines(DesktopHost::getAnalyticsPath()),
              (std::vector<std::string>{
                  "{\"view\":\"MapScreen\"}",
                  "{\"category\":\"MapScene1\",\"action\":\"ChooseLevel\",\"label\":\"Level 21\",\"value\":3}",
                  "{\"view\":\"say \\\"hi\\\"\\\\\\n\\t\\u0001\"}",
              }));

    EXPECT_FALSE(MainMenuScene::isSorvelInstalled());
    // A failed lookup answers false, so true means that the desktop host has a method for the
    // store.
    EXPECT_TRUE(MainMenuScene::OpenSorvelGame());
    EXPECT_TRUE(bridge().hasMethod(HostClassPaths::kAppActivity, "showInterstitialAd", "()V"));
    EXPECT_TRUE(bridge().hasMethod(HostClassPaths::kAppActivity, "requestInterstitialAd", "()V"));
    EXPECT_FALSE(bridge().hasMethod(HostClassPaths::kFacebookConnectPlugin, "getStatus", "(I)Ljava/lang/String;"));
    // The store outlives this test and must not go on pointing into the temporary directory.
    SettingsStore::getInstance().setDataDirectory("");
}

}  // namespace
