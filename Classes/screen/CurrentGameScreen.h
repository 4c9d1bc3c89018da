// The game screen on show, for the bars and buttons that act on "the current game screen"
// rather than on a screen they were handed.
#pragma once

#include "core/ViewMgr.h"
#include "screen/GameMainView.h"

/// The current main view when it is a game screen; null otherwise (the level map, a bar
/// shown on its own).
inline GameMainView* currentGameScreen()
{
    return dynamic_cast<GameMainView*>(ViewMgr::getInst()->getCurrentMainView());
}
