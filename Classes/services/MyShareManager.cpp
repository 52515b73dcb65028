#include "services/MyShareManager.h"

#include <cstdlib>

#include "common/GameAssert.h"
#include "common/StringHelper.h"
#include "engine/plugin/MessageBox.h"
#include "engine/plugin/PluginManager.h"
#include "engine/plugin/ProtocolShare.h"
#include "services/MyShareResult.h"

namespace {
constexpr const char* TWITTER_PLUGIN = "ShareTwitter";
// The warning names a fixed line, so its text stays the same when this file changes.
constexpr int DEVELOPER_INFO_LINE = 93;

void addSetting(ProtocolShare::DeveloperInfo& info, const char* key, const char* setting) {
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
    unloadSharePlugin();
    delete m_pListener;
    if (s_pManager == this) s_pManager = nullptr;
}

void MyShareManager::loadSharePlugin() {
    if (!m_pListener) m_pListener = new MyShareResult();

    m_pTwitter = dynamic_cast<ProtocolShare*>(PluginManager::getInstance().loadPlugin(TWITTER_PLUGIN));
    if (!m_pTwitter) return;

    ProtocolShare::DeveloperInfo info;
    addSetting(info, "TwitterKey", TWITTER_KEY_SETTING);
    addSetting(info, "TwitterSecret", TWITTER_SECRET_SETTING);
    if (info.empty()) {
        char text[256];
        stringFormat(text, sizeof text, "Developer info is empty. PLZ fill your twitter info in %s(nearby line %d)",
                     GAME_SOURCE("MyShareManager.cpp"), DEVELOPER_INFO_LINE);
        showMessageBox(text, "Twitter Warning");
    }
    m_pTwitter->setDebugMode(true);
    m_pTwitter->configDeveloperInfo(info);
    m_pTwitter->setResultListener(m_pListener);
}

void MyShareManager::unloadSharePlugin() {
    if (!m_pTwitter) return;
    m_pTwitter = nullptr;
    PluginManager::getInstance().unloadPlugin(TWITTER_PLUGIN);
}

ProtocolShare* MyShareManager::getSharePlugin(MyShareMode mode) const {
    switch (mode) {
        case TWITTER_MODE: return m_pTwitter;
        case SECOND_MODE: return m_pSecond;
    }
    return nullptr;
}
