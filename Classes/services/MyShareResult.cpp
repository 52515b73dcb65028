/*
 * Titles the box "Share Successed" for the success code and "Share Failed" otherwise; a null
 * message becomes empty text.
 */
#include "services/MyShareResult.h"

#include "common/StringHelper.h"
#include "engine/plugin/MessageBox.h"

void MyShareResult::onShareResult(ShareResultCode code, const char* message) {
    char title[1024];
    stringFormat(title, sizeof title, "Share %s", code == ShareResultCode::success ? "Successed" : "Failed");
    showMessageBox(message ? message : "", title);
}
