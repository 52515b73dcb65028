/*
 * Exercises the plugin manager's register, load, unload and unregister cycle, then a share plugin
 * obtained through it. The fixture registers a factory that counts what it makes, and the plugin
 * counts its own destruction, so the tests can tell when the manager creates and deletes. The
 * share plugin answers within the call to share, so results can be read right after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/plugin/PluginManager.h"
#include "engine/plugin/ProtocolShare.h"
#include "support/LogCapture.h"

namespace {

// A share service that finishes at once with the result it was given.
class InstantShare : public ProtocolShare {
public:
    // The counter belongs to the fixture, because it is read after the plugin itself is gone.
    explicit InstantShare(int* destroyed) : destroyed_(destroyed) {}
    ~InstantShare() override { ++*destroyed_; }

    void share(const ShareInfo& info) override {
        auto text = info.find("text");
        // The message points into the caller's map and is only good during the call, so a listener
        // that keeps it must copy it.
        reportShareResult(text != info.end() ? ShareResultCode::success : ShareResultCode::fail,
                          text != info.end() ? text->second.c_str() : "nothing to share");
    }

private:
    int* destroyed_;
};

// Keeps results in order, with each message copied into a string.
struct RecordingListener : ShareResultListener {
    std::vector<std::pair<ShareResultCode, std::string>> results;
    void onShareResult(ShareResultCode code, const char* message) override { results.emplace_back(code, message); }
};

class PluginManagerTest : public ::testing::Test {
protected:
    // Each test registers its own name, since the manager lives for the process.
    void registerInstantShare(const std::string& name) {
        ASSERT_TRUE(PluginManager::getInstance().registerPlugin(name, [this] {
            ++created_;
            return std::make_unique<InstantShare>(&destroyed_);
        }));
    }

    int created_ = 0;
    int destroyed_ = 0;
};
}  // namespace

TEST_F(PluginManagerTest, UnknownNameGivesNullAndALogLine) {
    LogCapture log;
    EXPECT_EQ(PluginManager::getInstance().loadPlugin("ShareTwitter"), nullptr);
    EXPECT_EQ(PluginManager::getInstance().loadPlugin(nullptr), nullptr);
    // One line for the unknown name and one for the null name.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].second.find("ShareTwitter"), std::string::npos);
    PluginManager::getInstance().unloadPlugin("ShareTwitter");  // harmless
}

TEST_F(PluginManagerTest, PluginIsMadeOnceOwnedAndDeletedOnUnload) {
    registerInstantShare("LoadOnce");
    PluginManager& manager = PluginManager::getInstance();
    PluginProtocol* first = manager.loadPlugin("LoadOnce");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->getPluginName(), "LoadOnce");
    // A second load returns the live object without running the factory again.
    EXPECT_EQ(manager.loadPlugin("LoadOnce"), first);
    EXPECT_EQ(created_, 1);
    EXPECT_EQ(destroyed_, 0);

    manager.unloadPlugin("LoadOnce");
    EXPECT_EQ(destroyed_, 1);
    // Unloading a plugin that is not loaded does nothing, so the count stays at 1.
    manager.unloadPlugin("LoadOnce");
    EXPECT_EQ(destroyed_, 1);
    ASSERT_NE(manager.loadPlugin("LoadOnce"), nullptr);  // made afresh
    EXPECT_EQ(created_, 2);

    // Unregistering also deletes the loaded plugin, taking the count from 1 to 2, and forgets the
    // factory, so the next load gives null.
    manager.unregisterPlugin("LoadOnce");
    EXPECT_EQ(destroyed_, 2);
    EXPECT_EQ(manager.loadPlugin("LoadOnce"), nullptr);
}

TEST_F(PluginManagerTest, BadRegistrationsAndFailingFactoriesGiveNull) {
    PluginManager& manager = PluginManager::getInstance();
    LogCapture log;
    EXPECT_FALSE(manager.registerPlugin("", [] { return std::unique_ptr<PluginProtocol>(); }));
    EXPECT_FALSE(manager.registerPlugin("NoFactory", nullptr));
    EXPECT_EQ(manager.loadPlugin("NoFactory"), nullptr);
    // A factory that returns null is accepted here, since it is first run on load; the failure
    // shows there.
    ASSERT_TRUE(manager.registerPlugin("Fails", [] { return std::unique_ptr<PluginProtocol>(); }));
    EXPECT_EQ(manager.loadPlugin("Fails"), nullptr);
    // Two refused registrations and two failed loads, with one line each.
    EXPECT_EQ(log.lines.size(), 4u);
}

TEST_F(PluginManagerTest, SharePluginKeepsItsOwnDeveloperInfoAndReportsToTheListener) {
    registerInstantShare("ShareFake");
    // The manager hands out the PluginProtocol base, so the share interface has to be asked for by
    // cast.
    auto* share = dynamic_cast<ProtocolShare*>(PluginManager::getInstance().loadPlugin("ShareFake"));
    ASSERT_NE(share, nullptr);

    ProtocolShare::DeveloperInfo info{{"ConsumerKey", "key"}, {"ConsumerSecret", "secret"}};
    share->configDeveloperInfo(info);
    // The caller's map is changed and then emptied to show that the plugin holds its own copy.
    info["ConsumerKey"] = "changed";
    info.clear();
    ASSERT_EQ(share->getDeveloperInfo().size(), 2u);
    EXPECT_EQ(share->getDeveloperInfo().at("ConsumerKey"), "key");

    share->setDebugMode(true);
    EXPECT_TRUE(share->isDebugMode());

    share->share({{"text", "hello"}});  // no listener yet: nobody to tell
    RecordingListener listener;
    share->setResultListener(&listener);
    share->share({{"text", "hello"}});
    share->share({});
    // Two results from three shares: the one made before the listener was set is dropped, not kept
    // for later.
    ASSERT_EQ(listener.results.size(), 2u);
    EXPECT_EQ(listener.results[0], std::make_pair(ShareResultCode::success, std::string("hello")));
    EXPECT_EQ(listener.results[1], std::make_pair(ShareResultCode::fail, std::string("nothing to share")));
    EXPECT_EQ(static_cast<int>(ShareResultCode::success), 0);

    // Deletes the plugin while the listener it points to is still alive.
    PluginManager::getInstance().unloadPlugin("ShareFake");
}
