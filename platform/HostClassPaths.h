#pragma once

// The host application's classes that offer the game its services.
namespace HostClassPaths {
constexpr const char* kAppActivity = "com/tolmar/quandel/AppActivity";
constexpr const char* kFacebookPostPlugin = "com/tolmar/quandel/FacebookPostPlugin";
constexpr const char* kFacebookConnectPlugin = "com/tolmar/quandel/FacebookConnectPlugin";
}  // namespace HostClassPaths
