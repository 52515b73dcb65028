/*
 * Forwards Facebook requests to two host plug-in classes: posting and image upload go to the post
 * plug-in, while login, logout and status go to the connect plug-in. Each call passes the caller's
 * request number as the first argument, ahead of any texts.
 */
#include "services/FacebookInterface.h"

#include "platform/HostBridge.h"
#include "platform/HostClassPaths.h"

void FacebookInterface::postStatus(int request, const char* name, const char* caption, const char* description,
                                   const char* link, const char* picture) {
    HostBridge::getInstance().callVoid(
        HostClassPaths::kFacebookPostPlugin, "postStatus",
        "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        {HostValue(request), HostValue(name), HostValue(caption), HostValue(description), HostValue(link),
         HostValue(picture)});
}

void FacebookInterface::uploadLocalImage(int request, const char* name, const char* caption, const char* description,
                                         const char* imagePath) {
    HostBridge::getInstance().callVoid(
        HostClassPaths::kFacebookPostPlugin, "uploadLocalImage",
        "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        {HostValue(request), HostValue(name), HostValue(caption), HostValue(description), HostValue(imagePath)});
}

void FacebookInterface::login(int request, const char* permissions) {
    HostBridge::getInstance().callVoid(HostClassPaths::kFacebookConnectPlugin, "login", "(ILjava/lang/String;)V",
                                       {HostValue(request), HostValue(permissions)});
}

void FacebookInterface::logout(int request) {
    HostBridge::getInstance().callVoid(HostClassPaths::kFacebookConnectPlugin, "logout", "(I)V", {HostValue(request)});
}

std::string FacebookInterface::getStatus(int request) {
    // The one call that brings an answer back, so its descriptor ends in a string type instead of
    // V.
    return HostBridge::getInstance().callString(HostClassPaths::kFacebookConnectPlugin, "getStatus",
                                                "(I)Ljava/lang/String;", {HostValue(request)});
}
