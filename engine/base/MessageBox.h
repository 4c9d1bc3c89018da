// The platform message box: always logged and counted; shown to the player only when a
// presenter (the window backend) is installed. Headless runs fail when the count rises.
#pragma once

#include <functional>

namespace eng {

using MessageBoxPresenter = std::function<void(const char* message, const char* title)>;

/// Logs, counts and (when a window exists) shows a message box.
void showMessageBox(const char* message, const char* title);
/// Message boxes shown since the process started or the last reset.
int messageBoxCount();
/// Sets the count back to zero (tests).
void resetMessageBoxCount();
/// Installs the window's presenter; an empty one means no window.
void setMessageBoxPresenter(MessageBoxPresenter presenter);

} // namespace eng
