// The box that tells the player a level cannot open: its spin sequence or one of its tables
// is damaged, so nothing of it is played and no coin is taken. The map and the loading
// screen open it the same way; each decides what its button does.
#pragma once

#include "core/MessageBoxPopView.h"

#include <string>

/// A box titled "Level N cannot open" naming `refusal` (the file, row and reason), ending in
/// `closing` (a question for the button, or ""); `button` runs `callback` on `target` (or
/// only closes the box when `callback` is null). The caller adds it to its pop layer.
MessageBoxPopView* createLevelCannotOpenBox(int level, const std::string& refusal, const std::string& closing,
                                            const char* button, eng::Ref* target, MessageBoxCallback callback);
