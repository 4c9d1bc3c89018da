// The game screen on show, as the whole GameMainView: for the bars and buttons of the screen
// that act on "the current game screen" rather than on a screen they were handed (a bar may
// be shown on its own), and for the hosts. What lies below the screen asks
// GameScreenServices::current() instead.
#pragma once

#include "core/GameScreenServices.h"
#include "screen/GameMainView.h"

/// The current main view when it is a game screen; null otherwise (the level map, a bar
/// shown on its own).
inline GameMainView* currentGameScreen()
{
    return dynamic_cast<GameMainView*>(GameScreenServices::current());
}
