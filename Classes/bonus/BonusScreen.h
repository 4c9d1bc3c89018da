// The game screen a bonus view belongs to: the first GameMainView among its ancestors.
// The bonus games act on the screen that holds their views (its spin button, gem display
// and flow), which is the screen on show except while one screen fades into the next.
#pragma once

#include "screen/GameMainView.h"

/// The game screen holding `node`, or null when it is not (or no longer) on one.
inline GameMainView* gameScreenOf(eng::Node* node)
{
    for (eng::Node* n = node; n; n = n->getParent()) {
        if (auto* screen = dynamic_cast<GameMainView*>(n)) return screen;
    }
    return nullptr;
}
