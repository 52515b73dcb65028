/*
 * Passes ad requests on to the host activity: callHost invokes the activity's method of the given
 * name, with no arguments and no result.
 */
#include "services/AdmobHelper.h"

#include "platform/HostBridge.h"
#include "platform/HostClassPaths.h"

namespace {
void callHost(const char* method) { HostBridge::getInstance().callVoid(HostClassPaths::kAppActivity, method, "()V", {}); }
}  // namespace

void AdmobHelper::showAd() { callHost("showAd"); }

void AdmobHelper::hideAd() { callHost("hideAd"); }

void AdmobHelper::requestInterstitialAd() { callHost("requestInterstitialAd"); }

void AdmobHelper::showInterstitialAd() { callHost("showInterstitialAd"); }
