#pragma once

#include <functional>

// Shows a message to the player. The text always goes to the debug log; a
// program with a window installs a presenter that also shows a dialog.
using MessageBoxPresenter = std::function<void(const char* text, const char* title)>;

void showMessageBox(const char* text, const char* title);
// Null removes the presenter.
void setMessageBoxPresenter(MessageBoxPresenter presenter);
