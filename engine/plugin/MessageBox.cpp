#include "engine/plugin/MessageBox.h"

#include <utility>

#include "engine/base/Log.h"

namespace {
MessageBoxPresenter& presenter() {
    static MessageBoxPresenter installed;
    return installed;
}
}  // namespace

void showMessageBox(const char* text, const char* title) {
    if (!text) text = "";
    if (!title) title = "";
    logDebug("Message box [%s]: %s", title, text);
    // A copy, so a presenter may replace itself while it runs.
    MessageBoxPresenter current = presenter();
    if (current) current(text, title);
}

void setMessageBoxPresenter(MessageBoxPresenter installed) { presenter() = std::move(installed); }
