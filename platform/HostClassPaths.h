#pragma once

// The host application's classes that offer the game its services.
namespace HostClassPaths {
constexpr const char* APP_ACTIVITY = "com/tolmar/quandel/AppActivity";
constexpr const char* FACEBOOK_POST_PLUGIN = "com/tolmar/quandel/FacebookPostPlugin";
constexpr const char* FACEBOOK_CONNECT_PLUGIN = "com/tolmar/quandel/FacebookConnectPlugin";
}  // namespace HostClassPaths
