// Art: the parametrised drawing functions of the game's pictures beyond the plain widgets:
// level symbols, reel frames, scene backgrounds, celebrations and the bonus-game props.
// Each draws into a canvas whose size the manifest chooses.
#pragma once

#include "Canvas.h"
#include "Tables.h"
#include "Theme.h"

#include <string>

namespace assetgen {

// Symbols.cpp
/// Symbol `kind` (1..12) of `level` filling the canvas.
void drawSymbol(Canvas& c, int level, int kind);
/// The reel frame of a level: gold border of 10 points, dark reel columns inside.
void drawReelFrame(Canvas& c, int level, const LevelGeometry& g);
/// The grown wild column of level 5 (whole, or its left / right half).
void drawWildColumn(Canvas& c, int part);

// Scenes.cpp
/// Full-screen background of level 1..5 (the map pages reuse them).
void drawLevelScene(Canvas& c, int level);
/// The splash picture of the loading screen.
void drawLoadingScene(Canvas& c);
/// The double-up table, the ball-game board and the treasure-dig ground.
void drawDoubleTable(Canvas& c);
void drawBallBoard(Canvas& c);
void drawDigGround(Canvas& c);
/// Light rays fading out from the centre (the rotating shine behind celebrations).
void drawRays(Canvas& c, const Rgba& colour, int rays);

// Banners.cpp
/// Celebration title: big gradient words on a glowing ribbon, with an optional second line.
void drawBanner(Canvas& c, const std::string& big, const std::string& small, Tone tone);
/// The level-up board (number and value rows are added by the game).
void drawLevelUpBoard(Canvas& c);
/// A loading sign with `dots` dots lit.
void drawLoadingSign(Canvas& c, int dots);

}  // namespace assetgen
