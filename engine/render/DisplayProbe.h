// Whether a window would be seen: without a display SDL falls back to its off-screen video
// driver, where a window opens, draws and is never shown, so a player would run unseen for
// ever. Asked before a window is opened.
#pragma once

#include <string>

namespace eng {

/// Why no window can be shown on this machine ("" when one can): SDL found no display and
/// would use its off-screen or dummy driver. A driver named in SDL_VIDEODRIVER is the
/// user's choice and always passes.
std::string missingDisplay();

} // namespace eng
