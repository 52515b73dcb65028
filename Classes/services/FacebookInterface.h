#pragma once

#include <string>

// Posting and signing in through the host application's Facebook plug-ins.
// Offered to the game; nothing calls it yet.
class FacebookInterface {
public:
    FacebookInterface() = delete;

    static void postStatus(int request, const char* name, const char* caption, const char* description,
                           const char* link, const char* picture);
    static void uploadLocalImage(int request, const char* name, const char* caption, const char* description,
                                 const char* imagePath);
    static void login(int request, const char* permissions);
    static void logout(int request);
    // Empty when the host cannot answer.
    static std::string getStatus(int request);
};
