#pragma once

class MyShareResult;
class ProtocolShare;

// Holds the share plug-ins for the whole run. Only the Twitter one (mode 1)
// is ever loaded; without it the game simply runs without sharing.
class MyShareManager {
public:
    enum MyShareMode { TWITTER_MODE = 1, SECOND_MODE = 2 };

    // The settings, supplied with the build and never kept in the code, that
    // carry the Twitter application's consumer key and secret.
    static constexpr const char* kTwitterKeySetting = "PELLORY_TWITTER_KEY";
    static constexpr const char* kTwitterSecretSetting = "PELLORY_TWITTER_SECRET";

    static MyShareManager* getInstance();
    // Null until getInstance() is first called.
    static MyShareManager* s_pManager;

    virtual ~MyShareManager();
    MyShareManager(const MyShareManager&) = delete;
    MyShareManager& operator=(const MyShareManager&) = delete;

    void loadSharePlugin();
    void unloadSharePlugin();

    // Null when that mode has no plug-in.
    ProtocolShare* getSharePlugin(MyShareMode mode) const;
    MyShareResult* getResultListener() const { return listener_; }

private:
    MyShareManager() = default;

    ProtocolShare* twitter_ = nullptr;  // owned by the plug-in layer
    ProtocolShare* second_ = nullptr;   // never loaded
    MyShareResult* listener_ = nullptr;
};
