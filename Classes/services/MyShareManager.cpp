/*
 * Loads the Twitter share plug-in, configures it from environment variables and hands it one
 * shared result listener. The singleton is built on the first getInstance call, but the plug-in
 * stays null until loadSharePlugin runs.
 */
#include "services/MyShareManager.h"

#include <cstdlib>

#include "common/GameAssert.h"
#include "common/StringHelper.h"
#include "engine/plugin/MessageBox.h"
#include "engine/plugin/PluginManager.h"
#include "engine/plugin/ProtocolShare.h"
#include "services/MyShareResult.h"

namespace {
constexpr const char* kTwitterPlugin = "ShareTwitter";
// The warning names a fixed line, so its text stays the same when this file changes.
constexpr int kDeveloperInfoLine = 93;

void addSetting(ProtocolShare::DeveloperInfo& info, const char* key, const char* setting) {
    // An unset or empty variable adds no entry, which lets the caller detect missing settings with
    // info.empty().
    const char* value = std::getenv(setting);
    if (value && *value) info[key] = value;
}
}  // namespace

MyShareManager* MyShareManager::s_pManager = nullptr;

MyShareManager* MyShareManager::getInstance() {
    if (!s_pManager) s_pManager = new MyShareManager();
    return s_pManager;
}

MyShareManager::~MyShareManager() {
    // The plug-in was given listener_, so it is unloaded before the listener is deleted.
    unloadSharePlugin();
    delete listener_;
    // Clearing the pointer makes a later getInstance build a new manager instead of returning a
    // deleted one.
    if (s_pManager == this) s_pManager = nullptr;
}

void MyShareManager::loadSharePlugin() {
    // A repeated load reuses the listener.
    if (!listener_) listener_ = new MyShareResult();

    twitter_ = dynamic_cast<ProtocolShare*>(PluginManager::getInstance().loadPlugin(kTwitterPlugin));
    if (!twitter_) return;

    ProtocolShare::DeveloperInfo info;
    addSetting(info, "TwitterKey", kTwitterKeySetting);
    addSetting(info, "TwitterSecret", kTwitterSecretSetting);
    // Missing settings only bring up a warning; the plug-in is still configured, with an empty
    // map.
    if (info.empty()) {
        char text[256];
        stringFormat(text, sizeof text, "Developer info is empty. PLZ fill your twitter info in %s(nearby line %d)",
                     GAME_SOURCE("MyShareManager.cpp"), kDeveloperInfoLine);
        showMessageBox(text, "Twitter Warning");
    }
    twitter_->setDebugMode(true);
    twitter_->configDeveloperInfo(info);
    twitter_->setResultListener(listener_);
}

void MyShareManager::unloadSharePlugin() {
    if (!twitter_) return;
    twitter_ = nullptr;
    PluginManager::getInstance().unloadPlugin(kTwitterPlugin);
}

ProtocolShare* MyShareManager::getSharePlugin(MyShareMode mode) const {
    switch (mode) {
        case TWITTER_MODE: return twitter_;
        case SECOND_MODE: return second_;
    }
    return nullptr;
}
