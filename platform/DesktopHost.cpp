/*
 * Fills the HostBridge with lambdas that answer for the activity class, so game code calls the
 * desktop the same way as a phone. The bridge looks methods up at each call and skips missing
 * ones, so registration has to come before the first call that matters. Ad and store calls end in
 * the debug log, while the two tracking calls build a JSON object by hand and append it as one
 * line. The output path is asked for anew each time, so a changed data directory takes effect with
 * the next line.
 */
#include "platform/DesktopHost.h"

#include <cstdio>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/OutputFile.h"
#include "engine/io/SettingsStore.h"
#include "platform/HostBridge.h"
#include "platform/HostClassPaths.h"

namespace {
constexpr const char* kVoidSignature = "()V";

HostValue logAdCall(const char* name) {
    logDebug("Desktop host: %s (no ads on the desktop)", name);
    return HostValue();
}
}  // namespace

void DesktopHost::registerMethods() {
    HostBridge& bridge = HostBridge::getInstance();
    const char* activity = HostClassPaths::kAppActivity;
    // Capturing the pointer by value is enough, since it points to a string literal that outlives
    // the loop; a reference to the loop variable would dangle.
    for (const char* name : {"showInterstitialAd", "showAd", "hideAd", "requestInterstitialAd"})
        bridge.registerMethod(activity, name, kVoidSignature, [name](const HostArguments&) { return logAdCall(name); });

    bridge.registerMethod(activity, "trackView", "(Ljava/lang/String;)V", [](const HostArguments& args) {
        if (args.size() == 1) appendAnalytics("{\"view\":" + quote(args[0].text) + "}");
        return HostValue();
    });
    bridge.registerMethod(
        activity, "trackEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
        [](const HostArguments& args) {
            // The signature is only a lookup key here, so the count is checked before indexing; a
            // call with another count writes nothing.
            if (args.size() == 4)
                appendAnalytics("{\"category\":" + quote(args[0].text) + ",\"action\":" + quote(args[1].text) +
                                ",\"label\":" + quote(args[2].text) + ",\"value\":" + std::to_string(args[3].number) +
                                "}");
            return HostValue();
        });
    bridge.registerMethod(activity, "isInstalledSorvel", "()Z", [](const HostArguments&) { return HostValue(false); });
    bridge.registerMethod(activity, "gotoSorvelMarket", kVoidSignature, [](const HostArguments&) {
        logDebug("Desktop host: gotoSorvelMarket (no store on the desktop)");
        return HostValue();
    });
}

std::string DesktopHost::getAnalyticsPath() {
    return SettingsStore::getInstance().getDataDirectory() + "/" + kAnalyticsFile;
}

void DesktopHost::appendAnalytics(const std::string& jsonLine) {
    std::error_code ignored;
    // A failure here is not reported on its own: without the directory, the open below fails and
    // logs the path.
    std::filesystem::create_directories(SettingsStore::getInstance().getDataDirectory(), ignored);
    const std::string path = getAnalyticsPath();
    OutputFile file;
    std::string error;
    // The first failing step ends the chain and its error is logged; the caller is not told, so a
    // lost line never interrupts the game.
    if (!file.open(path, OutputFile::Mode::Append, error) || !file.write(jsonLine + "\n", error) || !file.close(error))
        logError("Desktop host: cannot append to %s: %s", path.c_str(), error.c_str());
}

std::string DesktopHost::quote(const std::string& text) {
    std::string out = "\"";
    // With a signed char, UTF-8 bytes from 0x80 up would be negative, pass the c < 0x20 test and
    // be escaped wrongly.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}
