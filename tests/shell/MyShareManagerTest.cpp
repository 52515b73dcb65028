/*
 * Checks a share manager that takes its Twitter plugin by name from the plugin manager, configures
 * it from two environment settings and speaks through message boxes. A test offers a factory under
 * the plugin's name, has the manager load it, and then looks at the plugin and at the boxes the
 * presenter has collected. The manager, the registry, the presenter and the environment all
 * outlast a single test, so the fixture clears them.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/plugin/MessageBox.h"
#include "engine/plugin/PluginManager.h"
#include "engine/plugin/ProtocolShare.h"
#include "services/MyShareManager.h"
#include "services/MyShareResult.h"

namespace {

class FakeShare : public ProtocolShare {
public:
    void share(const ShareInfo&) override {}
};

// Can be loaded as a plugin but is no ProtocolShare, so the manager's check of the kind has
// something to turn down.
class NotAShare : public PluginProtocol {};

class MyShareManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv(MyShareManager::kTwitterKeySetting);
        unsetenv(MyShareManager::kTwitterSecretSetting);
        // Collects each box as "title: text" in place of showing it, so a test can compare order,
        // number and wording at once.
        setMessageBoxPresenter([this](const char* text, const char* title) {
            shown.push_back(std::string(title) + ": " + text);
        });
    }
    void TearDown() override {
        // The next test has to start without a manager. Deleting null does nothing, which covers a
        // test that did not ask for one.
        delete MyShareManager::s_pManager;
        PluginManager::getInstance().unregisterPlugin("ShareTwitter");
        // The presenter captures this, so it must be gone before the fixture is destroyed.
        setMessageBoxPresenter(nullptr);
        unsetenv(MyShareManager::kTwitterKeySetting);
        unsetenv(MyShareManager::kTwitterSecretSetting);
    }

    // The name is the one TearDown unregisters; a plugin offered under another name would stay for
    // the next test.
    static void offerTwitter(PluginFactory factory) {
        PluginManager::getInstance().registerPlugin("ShareTwitter", std::move(factory));
    }

    std::vector<std::string> shown;
};

TEST_F(MyShareManagerTest, WithoutTheTwitterPluginHoldsNullAndShowsNothing) {
    // The manager does not exist until the first getInstance, which then keeps returning the same
    // one.
    EXPECT_EQ(MyShareManager::s_pManager, nullptr);
    MyShareManager* manager = MyShareManager::getInstance();
    EXPECT_EQ(MyShareManager::s_pManager, manager);
    EXPECT_EQ(MyShareManager::getInstance(), manager);
    manager->loadSharePlugin();
    EXPECT_EQ(manager->getSharePlugin(MyShareManager::TWITTER_MODE), nullptr);
    EXPECT_EQ(manager->getSharePlugin(MyShareManager::SECOND_MODE), nullptr);
    EXPECT_NE(manager->getResultListener(), nullptr);
    EXPECT_TRUE(shown.empty());
    // Unloading with nothing loaded has to be harmless too.
    manager->unloadSharePlugin();
}

TEST_F(MyShareManagerTest, APluginOfAnotherKindIsNotHeld) {
    offerTwitter([] { return std::make_unique<NotAShare>(); });
    MyShareManager::getInstance()->loadSharePlugin();
    EXPECT_EQ(MyShareManager::getInstance()->getSharePlugin(MyShareManager::TWITTER_MODE), nullptr);
    EXPECT_TRUE(shown.empty());
    // The manager kept no pointer to this plugin, so the test unloads it by name.
    PluginManager::getInstance().unloadPlugin("ShareTwitter");
}

TEST_F(MyShareManagerTest, EmptyDeveloperInfoWarnsAndStillConfigures) {
    offerTwitter([] { return std::make_unique<FakeShare>(); });
    MyShareManager* manager = MyShareManager::getInstance();
    manager->loadSharePlugin();
    auto* plugin = dynamic_cast<FakeShare*>(manager->getSharePlugin(MyShareManager::TWITTER_MODE));
    ASSERT_NE(plugin, nullptr);
    // One warning for two missing settings. It does not stop the setup: debug mode and the result
    // listener are still in place.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
              "Twitter Warning: Developer info is empty. PLZ fill your twitter info in "
              "jni/../../Classes/MyShareManager.cpp(nearby line 93)");
    EXPECT_TRUE(plugin->isDebugMode());
    EXPECT_TRUE(plugin->getDeveloperInfo().empty());
    EXPECT_EQ(plugin->getResultListener(), manager->getResultListener());
}

TEST_F(MyShareManagerTest, DeveloperInfoComesFromTheBuildSettings) {
    offerTwitter([] { return std::make_unique<FakeShare>(); });
    // With the key alone, the info has one entry and no empty one for the secret. One entry is
    // enough to keep the warning away.
    setenv(MyShareManager::kTwitterKeySetting, "k", 1);
    MyShareManager* manager = MyShareManager::getInstance();
    manager->loadSharePlugin();
    auto* plugin = manager->getSharePlugin(MyShareManager::TWITTER_MODE);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getDeveloperInfo(), (ProtocolShare::DeveloperInfo{{"TwitterKey", "k"}}));
    EXPECT_TRUE(shown.empty());

    manager->unloadSharePlugin();
    EXPECT_EQ(manager->getSharePlugin(MyShareManager::TWITTER_MODE), nullptr);
    // The secret is set after the unload, so two entries after the second load show that the
    // settings are read at each load.
    setenv(MyShareManager::kTwitterSecretSetting, "s", 1);
    manager->loadSharePlugin();
    EXPECT_EQ(manager->getSharePlugin(MyShareManager::TWITTER_MODE)->getDeveloperInfo().size(), 2u);
}

TEST_F(MyShareManagerTest, ShareResultTitlesByCode) {
    // Success has its own title; the other three codes share one, a cancelled share included.
    const std::pair<ShareResultCode, const char*> cases[] = {
        {ShareResultCode::success, "Share Successed: posted"},
        {ShareResultCode::fail, "Share Failed: posted"},
        {ShareResultCode::cancel, "Share Failed: posted"},
        {ShareResultCode::timeout, "Share Failed: posted"},
    };
    MyShareResult result;
    for (const auto& c : cases) {
        shown.clear();
        result.onShareResult(c.first, "posted");
        EXPECT_EQ(shown, std::vector<std::string>{c.second});
    }
}

}  // namespace
