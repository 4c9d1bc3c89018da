// ManifestTable: every file the game names, with its recipe. This table is the asset manifest;
// `assetgen --list` prints it. Sizes follow where the screens place things on and around each
// picture (see docs/asset-formats.md for the ones the code relies on).
#include "Art.h"
#include "Asset.h"
#include "Effects.h"
#include "Fonts.h"
#include "bonus/TreasureMapLayout.h"
#include "lobby/LevelMapTable.h"
#include "Glyphs.h"
#include "PayTable.h"
#include "Props.h"
#include "Synth.h"
#include "Tables.h"
#include "Widgets.h"

#include "StoreCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {
namespace {

// "2,000,000" for 2000000.
std::string groupedThousands(int value) {
  std::string digits = std::to_string(value);
  // Works from the right, so an inserted comma never shifts a position still to come: 2000000 gets
  // one at 4, then at 1. Stopping at 0 keeps a comma from leading, so 500 stays as it is. The
  // value must not be negative, since the sign would count as a digit.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return digits;
}

// Builds numbered names: "loading/loading%02d.png" with 1 gives "loading/loading01.png". Patterns
// may use one or two int conversions, as printf ignores a spare argument. A result longer than 127
// characters is cut off.
std::string fmt(const char* pattern, int a, int b = 0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern, a, b);
  return buf;
}

// A picture with text remembers what it reads, for --list and the checks.
Asset withWords(Asset a, std::string words) {
  // Takes the asset and hands it back, so it can wrap a picture() call inside add().
  a.words = std::move(words);
  return a;
}

// The lambda captures copies, here and in the helpers below, because the writer runs long after
// this call has returned, on one of the generator's threads. A captured reference would dangle by
// then. An empty label also leaves the recorded words empty.
Asset button(std::string path, int w, int h, std::string label, Tone tone) {
  return withWords(picture(std::move(path), w, h, [=](Canvas& c) { drawButton(c, label, tone); }), label);
}

// The callers with plates that are not square, such as the 70 x 56 arrows, pass false for round;
// the square ones keep the default.
Asset iconButton(std::string path, int w, int h, Shape shape, Tone tone, bool round = true) {
  return picture(std::move(path), w, h, [=](Canvas& c) { drawIconButton(c, shape, tone, round); });
}

// The writer owns a copy of the whole spec with its texts and boxes, so a caller may go on
// changing or reusing its own.
Asset panel(std::string path, int w, int h, PanelSpec spec) {
  return picture(std::move(path), w, h, [=](Canvas& c) { drawPanel(c, spec); });
}

// The recorded words join both lines, as in "5 OF A KIND / Five in a row!"; without a second line
// they are the title alone. They are built before the call because big and small are still needed
// for the lambda.
Asset banner(std::string path, int w, int h, std::string big, std::string small, Tone tone) {
  std::string words = small.empty() ? big : big + " / " + small;
  return withWords(picture(std::move(path), w, h, [=](Canvas& c) { drawBanner(c, big, small, tone); }),
                   std::move(words));
}

Asset caption(std::string path, int w, int h, std::string text, TextStyle style) {
  return withWords(picture(std::move(path), w, h, [=](Canvas& c) { drawCaption(c, text, style); }), text);
}

// The source is read only when the writer runs, so building or listing the manifest does not need
// the font files. Overwriting lets a second run into the same folder succeed, where copy_file
// would otherwise fail on the existing file. Width and height are 0 as this is no image.
Asset copyFile(std::string path, std::filesystem::path source) {
  Asset a{std::move(path), AssetKind::Ttf, 0, 0, nullptr};
  a.write = [source](const std::filesystem::path& file) {
    std::filesystem::copy_file(source, file, std::filesystem::copy_options::overwrite_existing);
  };
  return a;
}

// Text positions in a panel count from its bottom left corner, as the game's do, so a larger y is
// higher up. This helper and heading differ only in the last PanelText field, true here and false
// there.
PanelText body(std::string text, double x, double y, double size, Align align = Align::Centre) {
  return PanelText{std::move(text), x, y, size, align, Tone::Gold, true};
}

PanelText heading(std::string text, double x, double y, double size, Align align = Align::Centre) {
  return PanelText{std::move(text), x, y, size, align, Tone::Gold, false};
}

// Two overloads let the table add a recipe with one file and a recipe with several, such as a
// sprite sheet with its texture, in the same way. The order of the calls has no effect on the
// manifest, which is sorted at the end.
void add(std::vector<Asset>& out, Asset a) { out.push_back(std::move(a)); }
void add(std::vector<Asset>& out, std::vector<Asset> many) {
  for (Asset& a : many) out.push_back(std::move(a));
}

// ---- per level -------------------------------------------------------------------------

void levelAssets(std::vector<Asset>& out, const Tables& tables, int level) {
  // Levels count from 1 and the geometry table from 0. Although g is a reference, a lambda with
  // [=] copies the geometry itself, so the frame's writer does not depend on the caller's tables.
  const LevelGeometry& g = tables.geometry[level - 1];
  const std::string dir = "theme/" + std::to_string(level) + "/";
  // Symbol files carry the bare kind number, so kind 7 of level 3 is "theme/3/7.png". They are
  // square, with the side taken from the level's geometry.
  for (int kind = 1; kind <= kKindCount; ++kind) {
    add(out, picture(dir + std::to_string(kind) + ".png", g.symbolSize, g.symbolSize,
                     [=](Canvas& c) { drawSymbol(c, level, kind); }));
  }
  // The 20 extra points make room for the frame's 10-point border on each side of the reel window.
  add(out, picture(dir + "background.png", g.windowWidth() + 20, g.windowHeight() + 20,
                   [=](Canvas& c) { drawReelFrame(c, level, g); }));
  // The number of pages depends on the level's tables. Each page's writer captures its own copy of
  // the tables, so the manifest may outlive the object passed to buildManifest. The words are
  // worked out at once, since the listing needs them without drawing.
  for (int page = 1; page <= payPageCount(tables, level); ++page) {
    add(out, withWords(picture(dir + fmt("pay%d.png", page), kPayPageWidth, kPayPageHeight,
                               [tables, level, page](Canvas& c) { drawPayPage(c, tables, level, page); }),
                       payPageWords(tables, level, page)));
  }
  // The .jpg ending makes picture() choose JPEG, which drops alpha, so the scene has to cover the
  // whole canvas.
  add(out, picture(fmt("scene/bg%d.jpg", level), 1136, 640, [=](Canvas& c) { drawLevelScene(c, level); }));

  static const MusicSpec tunes[5] = {{120, 262, false, 4, 3, 11}, {112, 220, true, 4, 1, 12},
                                     {100, 196, false, 4, 0, 13}, {132, 165, true, 4, 2, 14},
                                     {104, 233, false, 4, 0, 15}};
  // Works on a copy, as the edits below would otherwise change the static table. The row is chosen
  // by level - 1 without a check, so a further level needs a further row in tunes.
  MusicSpec tune = tunes[level - 1];
  add(out, music(dir + "bgm.mp3", tune));
  // The free-spin tune is the level's own at five quarters of its speed, with another style,
  // length and seed. These edits must come after bgm.mp3 is added, or the normal music would
  // change with them.
  tune.bpm *= 1.25;
  tune.style = 1;
  tune.bars = 5;
  tune.seed += 100;
  add(out, music(dir + "freespin.mp3", tune));
  // The pitch rises with the level, so levels share recipes without sounding alike: speed_up goes
  // from 1.05 to 1.25, speed_down from 0.65 to 0.85 and reel_stop from 0.9 to 1.3.
  add(out, soundEffect(dir + "speed_up.mp3", {Sfx::Sweep, 1.0 + 0.05 * level}));
  add(out, soundEffect(dir + "speed_down.mp3", {Sfx::Zap, 0.6 + 0.05 * level}));
  add(out, soundEffect(dir + "reel_stop.mp3", {Sfx::Reel, 0.8 + 0.1 * level}));
}

// ---- the table -------------------------------------------------------------------------

std::vector<Asset> table(const Tables& tables) {
  // Nothing is drawn while the table is filled: each entry holds a writer that the generator calls
  // later.
  std::vector<Asset> out;
  for (int level = 1; level <= kLevelCount; ++level) levelAssets(out, tables, level);

  // Level extras: level 1's spin voice, the level-4 fighters, the level-5 wild column.
  add(out, soundEffect("theme/1/velmar_spin_2.mp3", {Sfx::Spin, 1.25}));
  // Drawing functions that need only the canvas are passed directly; the others are wrapped in a
  // lambda that binds their arguments.
  add(out, picture("theme/4/player.png", 200, 176, drawHero));
  add(out, picture("theme/4/enemy.png", 240, 190, drawTitan));
  // Kind 10 of level 5 drawn again on a canvas of 120 x 110, beside the square version that
  // levelAssets adds.
  add(out, picture("theme/5/wild.png", 120, 110, [](Canvas& c) { drawSymbol(c, 5, 10); }));
  // Parts 1 and 2 are halves 77 wide and part 0 is the whole column, 154 wide, so the two halves
  // side by side cover the same area as the whole. Changing one width means changing all three.
  add(out, picture("theme/5/wild1.jpg", 77, 480, [](Canvas& c) { drawWildColumn(c, 1); }));
  add(out, picture("theme/5/wild2.jpg", 77, 480, [](Canvas& c) { drawWildColumn(c, 2); }));
  add(out, picture("theme/5/wild3.jpg", 154, 480, [](Canvas& c) { drawWildColumn(c, 0); }));
  for (int i = 1; i <= 3; ++i) add(out, soundEffect(fmt("theme/5/win%d.mp3", i), {Sfx::Chime, 0.9 + 0.15 * i}));

  // Bars of the game screen.
  add(out, picture("common/top.png", 1136, 84, [](Canvas& c) { drawBarStrip(c, false); }));
  add(out, picture("common/bottom.png", 1136, 90, [](Canvas& c) { drawBarStrip(c, true); }));
  add(out, iconButton("common/add.png", 50, 50, Shape::Plus, Tone::Green));
  add(out, iconButton("common/cut.png", 50, 50, Shape::Minus, Tone::Red));
  // Same recipe as common/add.png under a second name.
  add(out, iconButton("common/plus.png", 50, 50, Shape::Plus, Tone::Green));
  add(out, button("common/moregames.png", 90, 56, "MORE", Tone::Purple));
  add(out, button("common/pay.png", 80, 56, "PAY", Tone::Blue));
  add(out, picture("common/coin.png", 44, 44, drawCoinIcon));
  // Track and fill have the same size, so drawXpBar gives them the same outline and the fill
  // covers the track exactly.
  add(out, picture("common/xp1.png", 250, 20, [](Canvas& c) { drawXpBar(c, false); }));
  add(out, picture("common/xp2.png", 250, 20, [](Canvas& c) { drawXpBar(c, true); }));
  add(out, picture("common/xp_star.png", 60, 60, drawStarBadge));
  add(out, picture("common/boost.png", 150, 56, drawBoostButton));
  add(out, picture("common/total_bet.png", 310, 60, [](Canvas& c) { drawCaptionPlate(c, "TOTAL BET"); }));
  add(out, picture("common/last_win.png", 280, 60, [](Canvas& c) { drawHistoryPlate(c, "LAST WIN"); }));
  add(out, button("common/double.png", 130, 56, "DOUBLE", Tone::Orange));
  add(out, picture("common/spin.png", 116, 116, [](Canvas& c) { drawRoundButton(c, "SPIN", Tone::Green); }));
  add(out, picture("common/autospin.png", 116, 116, [](Canvas& c) { drawRoundButton(c, "AUTO", Tone::Orange); }));
  // Boosts 2 to 5 each get a badge and a menu button, numbered by the boost itself.
  for (int b = 2; b <= 5; ++b) {
    add(out, picture(fmt("common/x%d.png", b), 80, 50,
                     [b](Canvas& c) { drawBadge(c, "x" + std::to_string(b), Tone::Orange); }));
    add(out, picture(fmt("common/cost%d.png", b), 220, 60, [b](Canvas& c) { drawCostButton(c, b); }));
  }
  add(out, button("common/touchbonus.png", 340, 90, "START FREE SPINS", Tone::Gold));
  add(out, picture("common/free_spins.png", 1136, 89, drawFreeSpinBar));

  // Panels and dialogs.
  add(out, panel("common/boost_menu.png", 280, 360, {}));
  add(out, picture("common/buy.png", 220, 56, drawBuyGemsButton));
  add(out, button("common/backtogame.png", 180, 56, "BACK", Tone::Blue));
  add(out, iconButton("common/left.png", 70, 56, Shape::ArrowLeft, Tone::Blue, false));
  add(out, iconButton("common/right.png", 70, 56, Shape::ArrowRight, Tone::Blue, false));
  add(out, iconButton("common/close.png", 56, 56, Shape::Cross, Tone::Red));
  add(out, button("common/yes.png", 200, 64, "YES", Tone::Green));
  add(out, button("common/NO.png", 200, 64, "NO", Tone::Red));
  add(out, button("common/ok.png", 200, 64, "OK", Tone::Green));
  add(out, iconButton("common/set.png", 56, 56, Shape::Gear, Tone::Blue));
  add(out, panel("common/dig_sm.png", 516, 340, PanelSpec{"", Tone::Purple, {}, {}, 86}));
  add(out, panel("common/dlg_big.png", 700, 500, PanelSpec{"", Tone::Purple, {}, {}, 110}));
  // The box is centred across the dialog: 100 points on the left, 470 of box, 100 on the right.
  add(out, panel("common/dlg.png", 670, 280, PanelSpec{"", Tone::Blue, {}, {PanelBox{100, 92, 470, 56}}, 0}));
  add(out, picture("common/icon_select.png", 44, 44, [](Canvas& c) { drawCheckBox(c, true); }));
  add(out, picture("common/icon_unselect.png", 44, 44, [](Canvas& c) { drawCheckBox(c, false); }));
  add(out, picture("common/level.png", 520, 340, drawLevelUpBoard));
  add(out, banner("common/you_lost.png", 520, 260, "YOU LOST", "The Titan wins this round", Tone::Red));
  // The second bar is 6 narrower and 4 lower than the first. Centred on it, that leaves 3 points
  // at each end and 2 above and below.
  add(out, picture("common/life1.png", 156, 18, [](Canvas& c) { drawLifeBar(c, false); }));
  add(out, picture("common/life2.png", 150, 14, [](Canvas& c) { drawLifeBar(c, true); }));
  add(out, panel("common/bonus_pool.png", 300, 66, PanelSpec{"", Tone::Red, {}, {PanelBox{80, 10, 210, 44}}, 0}));
  add(out, picture("common/logo_background.png", 1136, 88, [](Canvas& c) { drawBarStrip(c, false); }));
  // Narrow enough to clear the gem icon of the map bar at x 733.
  add(out, caption("common/logo.png", 280, 70, "SLOTS ORVANE", toneStyle(36, Tone::Gold)));

  // Celebrations.
  add(out, picture("effect/img_shadow.png", 520, 520, [](Canvas& c) { drawRays(c, hex(0xffd860), 18); }));
  // An empty second line makes drawBanner set the ribbon lower, at 0.3 of the height instead of
  // 0.22, so a title alone does not hang near the top.
  add(out, banner("effect/bigwin.png", 560, 240, "BIG WIN", "", Tone::Red));
  add(out, banner("effect/5ofakind.png", 560, 260, "5 OF A KIND", "Five in a row!", Tone::Purple));
  add(out, banner("effect/youwin.png", 520, 220, "YOU WIN", "", Tone::Blue));
  // The two free-spin banners keep their names and read the two grants the game makes.
  add(out, banner("effect/10freespins.png", 600, 300, fmt("%d FREE SPINS", tables.freeSpinsGranted),
                  "Touch to start!", Tone::Green));
  add(out, banner("effect/15freespins.png", 600, 300, fmt("%d FREE SPINS", tables.freeSpinsAllLamps),
                  "Touch to start!", Tone::Orange));
  // Fifteen frames named 1_00012.png to 1_00026.png. The drawing function gets the index from 0,
  // not the number in the name, so index 0 is number 12. With 8 columns they fill one row of 8 and
  // one of 7.
  add(out, spriteSheet("effect/huo.plist", [] {
        std::vector<std::string> names;
        for (int i = 12; i <= 26; ++i) names.push_back(fmt("1_%05d.png", i));
        return names;
      }(), 150, 300, 8, drawFlameFrame));
  // Five frames in five columns make a single row. Their height of 480 equals that of the wild
  // column pictures.
  add(out, spriteSheet("effect/starlight.plist", [] {
        std::vector<std::string> names;
        for (int i = 1; i <= 5; ++i) names.push_back(fmt("starlight_%d.png", i));
        return names;
      }(), 150, 480, 5, drawStarlightFrame));
  // The particle files below name their texture by file name only, so these pictures must stay in
  // the same folder as the .plist files.
  add(out, picture("effect/fire.png", 64, 64, drawSoftBlob));
  add(out, picture("effect/particle_coin.png", 32, 32, drawParticleCoin));
  add(out, picture("effect/particle_star.png", 32, 32, drawParticleStar));
  {
    ParticleSpec coins;  // a fountain of coins falling back down
    coins.maxParticles = 60;
    coins.duration = 1.2;
    coins.angle = 90;
    coins.angleVariance = 35;
    // At speed 620 against gravity 900 an average coin climbs about 214 points in 0.7 seconds.
    // After its life of 1.6 seconds it is 620 x 1.6 - 450 x 1.6 x 1.6 = -160, so it vanishes 160
    // below its start.
    coins.speed = 620;
    coins.speedVariance = 160;
    coins.life = 1.6;
    coins.lifeVariance = 0.3;
    coins.startSize = 34;
    coins.finishSize = 30;
    coins.finishColour = {1, 1, 1, 0.6};
    coins.spreadX = 60;
    coins.gravityY = -900;
    // The start rotation stays 0 and only the end varies, so the coins spin by different amounts.
    coins.rotationEndVariance = 360;
    coins.texture = "particle_coin.png";
    add(out, particleFile("effect/penqian.plist", coins));

    ParticleSpec burst;  // a short golden burst over a prize slot
    burst.maxParticles = 40;
    // With emission of 0.3 seconds, a life of 0.8 and the default life variance of 0.3, the last
    // spark is gone after at most 1.4 seconds.
    burst.duration = 0.3;
    burst.angle = 90;
    burst.angleVariance = 50;
    burst.speed = 300;
    burst.life = 0.8;
    burst.startSize = 26;
    burst.finishSize = 6;
    burst.startColour = {1, 0.9, 0.4, 1};
    burst.finishColour = {1, 0.5, 0.1, 0};
    burst.spreadX = 80;
    burst.gravityY = -200;
    burst.additive = true;
    burst.texture = "particle_star.png";
    add(out, particleFile("effect/bonus.plist", burst));

    // Duration keeps its default of -1 where the two effects above set a time in seconds.
    ParticleSpec sparkle;  // slow sparkles rising from the bottom edge of the map
    sparkle.maxParticles = 50;
    sparkle.angle = 90;
    sparkle.angleVariance = 10;
    sparkle.speed = 60;
    sparkle.speedVariance = 30;
    // At speed 60 an average sparkle drifts 360 points in its 6 seconds, ahead of the small
    // sideways push. The fade to alpha 0 keeps it from vanishing abruptly.
    sparkle.life = 6;
    sparkle.lifeVariance = 2;
    sparkle.startSize = 18;
    sparkle.startSizeVariance = 10;
    sparkle.finishSize = 8;
    sparkle.startColour = {1, 0.95, 0.7, 0.9};
    sparkle.startVariance = {0, 0.1, 0.3, 0.1};
    sparkle.finishColour = {1, 0.8, 0.4, 0};
    // Close to half of 1136, the width of the full-screen pictures.
    sparkle.spreadX = 560;
    sparkle.tangentialAccel = 5;
    sparkle.additive = true;
    sparkle.texture = "particle_star.png";
    add(out, particleFile("effect/lobby.plist", sparkle));
  }

  // Lamps: the unlit lantern and five strips of five 240 × 140 frames.
  add(out, picture("effect/light/baozhu.png", 240, 140, [](Canvas& c) { drawLantern(c.cr(), 120, 70, 0, -1); }));
  // Each strip is one lamp colour, numbered from 1 in the file name and from 0 in the drawing
  // call. The frame centres lie at 120, 360, 600, 840 and 1080, which fills 5 x 240 = 1200. The
  // unlit lantern above uses frame -1 instead.
  for (int i = 1; i <= 5; ++i) {
    add(out, picture(fmt("effect/light/light%d.png", i), 1200, 140, [i](Canvas& c) {
          for (int f = 0; f < 5; ++f) drawLantern(c.cr(), 240 * f + 120, 70, i - 1, f);
        }));
  }

  // Double-up table.
  add(out, picture("double/double_menu.jpg", 1136, 640, drawDoubleTable));
  // Back and face share one size, so turning a card over does not change its outline.
  add(out, picture("double/card_back.png", 140, 156, drawCardBack));
  add(out, picture("double/card_top.png", 140, 156, drawCardFace));
  add(out, button("double/takein.png", 220, 70, "COLLECT", Tone::Gold));
  add(out, button("double/continue.png", 220, 70, "CONTINUE", Tone::Green));
  add(out, button("double/backtogame.png", 200, 64, "NO, THANKS", Tone::Red));
  add(out, button("double/try_again.png", 200, 64, "TRY AGAIN", Tone::Green));

  // Ball bonus game.
  add(out, picture("freebonus/bonus_bg.jpg", 1136, 640, drawBallBoard));
  add(out, caption("freebonus/winnings.png", 110, 36, "WINNINGS", toneStyle(22, Tone::Gold)));
  add(out, panel("freebonus/bonus.png", 150, 44, PanelSpec{"", Tone::Blue, {}, {}, 0}));
  add(out, picture("freebonus/bonus_ball.png", 40, 40,
                   [](Canvas& c) { drawShape(c.cr(), Shape::Ball, 20, 20, 38, hex(0xf04060)); }));
  add(out, caption("freebonus/bonus_tap.png", 260, 40, "TAP TO DROP", toneStyle(24, Tone::Gold)));
  add(out, picture("freebonus/bonus_gem.png", 28, 28,
                   [](Canvas& c) { drawShape(c.cr(), Shape::Gem, 14, 14, 27, hex(0x40e0f0)); }));
  {
    // The tones mirror around the gold middle slot. The badges carry no text, so no prize is fixed
    // in the picture.
    const Tone slotTones[5] = {Tone::Purple, Tone::Blue, Tone::Gold, Tone::Blue, Tone::Purple};
    for (int i = 1; i <= 5; ++i) {
      const Tone tone = slotTones[i - 1];
      add(out, picture(fmt("freebonus/bonus%d.png", i), 220, 52, [tone](Canvas& c) { drawBadge(c, "", tone); }));
    }
  }

  // Wheel.
  add(out, picture("wheel/wheel.png", 680, 480, drawWheelFrame));
  add(out, picture("wheel/wheel_number.png", 400, 400, drawWheelDisc));
  // The two rings have equal size and differ only in the last argument, so one can replace the
  // other in place. They are 60 wider than the disc, 30 on each side when centred.
  add(out, picture("wheel/wheel_gem1.png", 460, 460, [](Canvas& c) { drawGemRing(c, 0); }));
  add(out, picture("wheel/wheel_gem2.png", 460, 460, [](Canvas& c) { drawGemRing(c, 1); }));
  add(out, picture("wheel/wheel_spin.png", 130, 130, [](Canvas& c) { drawRoundButton(c, "SPIN", Tone::Red); }));

  // Sword pieces: board and ten pieces sized to their slots.
  add(out, picture("sword/sword_bg.png", 148, 330, drawSwordBoard));
  {
    // Width and height of each piece in the order drawSwordPiece numbers them. The index runs from
    // 0 and the file name from 1, so the first row is sword/1.png at 26 x 26 and the last
    // sword/10.png at 24 x 52. Reordering the rows would give pieces the wrong canvas.
    const int sizes[10][2] = {{26, 26}, {18, 30}, {30, 26}, {30, 18}, {30, 18},
                              {24, 24}, {24, 28}, {24, 36}, {24, 44}, {24, 52}};
    for (int k = 0; k < 10; ++k) {
      add(out, picture(fmt("sword/%d.png", k + 1), sizes[k][0], sizes[k][1], [k](Canvas& c) { drawSwordPiece(c, k); }));
    }
  }

  // Treasure hunt.
  add(out, picture("treasure/tresure_map_bg.png", static_cast<int>(TreasureMapLayout::kBoardWidth),
                   static_cast<int>(TreasureMapLayout::kBoardHeight), drawMapBoard));
  // Unlike the sword pieces, the map fragments share one size, so no table is needed; the file
  // number is again the index plus one.
  for (int k = 0; k < 10; ++k) {
    add(out, picture(fmt("treasure/%d.png", k + 1), 34, 40, [k](Canvas& c) { drawMapFragment(c, k); }));
  }
  add(out, picture("treasure/treasure_game_chest.png", 120, 100, drawChestProp));
  // The box spans y 84 to 136 and the text sits at 160, clear above it. Margins of 48 on both
  // sides centre the box in the 376-point dialog.
  add(out, panel("treasure/treasure_hunt_game_result_dlg.png", 376, 280,
                 // "Your prize" above the box the game writes the prize in.
                 PanelSpec{"TREASURE!", Tone::Orange, {body("Your prize", 188, 160, 22)}, {PanelBox{48, 84, 280, 52}}, 0}));
  add(out, picture("treasure/treasure_map_game_bg.jpg", 1136, 640, drawDigGround));

  // Loading screen.
  add(out, picture("loading/loading.jpg", 1136, 640, drawLoadingScene));
  // The sign draws three dots in each picture and lights the first d of them, so the word and the
  // dots stay put when the pictures take turns.
  for (int d = 1; d <= 3; ++d) {
    add(out, picture(fmt("loading/loading%02d.png", d), 320, 60, [d](Canvas& c) { drawLoadingSign(c, d); }));
  }

  // Level map and lobby.
  {
    // A card for every place on the map: the level it opens, or "coming soon" beyond the table.
    for (int i = 0; i < LevelMapTable::kCards; ++i) {
      // The file number is the card's place on the map, not its level. Places without a level
      // still get a picture, so the map has no gaps.
      const int level = LevelMapTable::cardLevel(i);
      add(out, picture(fmt("main/cards/%d.png", i + 1), static_cast<int>(LevelMapTable::kCardWidth),
                       static_cast<int>(LevelMapTable::kCardHeight), [level](Canvas& c) { drawLevelCard(c, level); }));
    }
    for (int i = 0; i < LevelMapTable::kCards; ++i) {
      // Splits the running index into a page and a place on it. The file is named after the unlock
      // level, so no two cards may share one: the paths would collide and buildManifest would
      // throw.
      const int lock = LevelMapTable::unlockLevel(i / LevelMapTable::kCardsPerPage, i % LevelMapTable::kCardsPerPage);
      add(out, picture(fmt("main/level%d.png", lock), 230, 56, [lock](Canvas& c) {
            drawBadge(c, "LEVEL " + std::to_string(lock), Tone::Grey, Shape::Shield, true);
          }));
    }
  }
  add(out, picture("main/link1.png", 30, 30, [](Canvas& c) { drawLink(c, true); }));
  add(out, picture("main/link2.png", 30, 30, [](Canvas& c) { drawLink(c, false); }));
  // The marker does not go through a helper that records its text, so the words are given a second
  // time here and must match the painted caption.
  add(out, withWords(picture("main/you_are_here.png", 150, 58, [](Canvas& c) { drawMarkerBox(c, "YOU ARE HERE"); }),
                     "YOU ARE HERE"));
  add(out, picture("main/you_are_here_tip.png", 36, 34, drawMarkerTip));
  add(out, button("main/friend.png", 200, 80, "FRIENDS", Tone::Blue));
  // The button opens the more-games panel: it says so.
  add(out, button("main/earncoins.png", 200, 80, "MORE GAMES", Tone::Gold));
  add(out, iconButton("main/taphere.png", 80, 100, Shape::ArrowLeft, Tone::Orange, false));
  add(out, iconButton("main/hero_go.png", 80, 100, Shape::ArrowRight, Tone::Orange, false));
  add(out, picture("main/diamond.png", 44, 40, drawDiamondIcon));
  add(out, picture("main/collect_bonus.png", 250, 60, drawHourBonusPlate));
  add(out, button("main/btn_collect_bonus.png", 230, 56, "COLLECT", Tone::Green));
  add(out, button("main/use_now.png", 200, 64, "USE NOW", Tone::Green));
  add(out, button("main/try_again.png", 200, 64, "TRY AGAIN", Tone::Green));
  add(out, button("main/next_time.png", 200, 64, "NEXT TIME", Tone::Red));
  // ON and OFF have the same size, so the switch keeps its place when its picture changes.
  add(out, button("main/on.png", 140, 56, "ON", Tone::Green));
  add(out, button("main/off.png", 140, 56, "OFF", Tone::Grey));
  add(out, button("main/feedback.png", 200, 60, "FEEDBACK", Tone::Blue));
  // The three captions start at x 80 and lie 114 apart, at y 318, 204 and 90.
  add(out, panel("main/settings.png", 640, 420,
                 PanelSpec{"SETTINGS", Tone::Purple,
                           {heading("SOUND EFFECTS", 80, 318, 28, Align::Left), heading("MUSIC", 80, 204, 28, Align::Left),
                            heading("TELL US", 80, 90, 28, Align::Left)},
                           {}, 0}));
  // The box keeps 60 points free on both sides and ends at y 400, which leaves 80 of the 480 for
  // the title.
  add(out, panel("main/moregames.png", 800, 480, PanelSpec{"MORE GAMES", Tone::Blue, {}, {PanelBox{60, 40, 680, 360}}, 0}));
  add(out, picture("main/vp.png", 110, 110, [](Canvas& c) { drawIconTile(c, Shape::Heart, Tone::Blue); }));
  add(out, picture("main/casino.png", 110, 110, [](Canvas& c) { drawIconTile(c, Shape::Coin, Tone::Red); }));
  add(out, picture("main/slots.png", 110, 110, [](Canvas& c) { drawIconTile(c, Shape::Cherry, Tone::Purple); }));
  add(out, panel("main/dig_sm.png", 516, 340, PanelSpec{"", Tone::Purple, {}, {}, 0}));

  // Stores and rating.
  {
    // The rows print the desktop host's catalogue: what the host credits for each row.
    const double rowsY[StoreCatalogue::kRows] = {372, 317, 262, 207, 152, 97};
    // Store 0 sells coins and store 1 gems; both panels share rows, prices and layout. The six
    // heights in rowsY lie 55 apart from the top down and must match kRows: a seventh catalogue
    // row would get y 0 unless a height is added.
    for (int store = 0; store < 2; ++store) {
      PanelSpec spec{store == 0 ? "COIN STORE" : "GEM STORE", Tone::Purple, {}, {}, 0};
      for (size_t r = 0; r < StoreCatalogue::kRows; ++r) {
        const int amount = store == 0 ? StoreCatalogue::kCoins[r] : StoreCatalogue::kGems[r];
        // Amounts are aligned left at 90 and prices right at 720, so both columns stay straight
        // whatever the number of digits. An amount of 2000000 reads "2,000,000 coins".
        spec.texts.push_back(heading(groupedThousands(amount) + (store == 0 ? " coins" : " gems"), 90, rowsY[r], 24,
                                     Align::Left));
        spec.texts.push_back(body(StoreCatalogue::kPrices[r], 720, rowsY[r], 24, Align::Right));
        // Only the first, topmost row carries the tag, in the gap between amount and price.
        if (r == 0) spec.texts.push_back(PanelText{"BEST VALUE", 470, rowsY[r], 18, Align::Centre, Tone::Red, false});
      }
      add(out, panel(store == 0 ? "store/add_coins.png" : "store/add_gems.png", 786, 460, spec));
    }
  }
  // At 50 high these rows fit the 55-point spacing of the store panels and leave 5 between
  // neighbours.
  add(out, picture("store/single1.png", 712, 50, [](Canvas& c) { drawStoreRow(c, false); }));
  add(out, picture("store/single2.png", 712, 50, [](Canvas& c) { drawStoreRow(c, true); }));
  add(out, button("store/taphere.png", 240, 64, "BUY NOW", Tone::Green));
  // The out-of-coins dialog: the game writes the balance line and the lower bet's amount.
  add(out, panel("store/out_of_coins.png", 640, 420,
                 PanelSpec{"OUT OF COINS", Tone::Purple, {body("Free coins every hour:", 320, 252, 22)}, {}, 0}));
  add(out, button("store/coin_store.png", 240, 64, "COIN STORE", Tone::Gold));
  add(out, button("store/lower_bet.png", 240, 64, "", Tone::Green));
  add(out, panel("rate/rate.png", 700, 420,
                 PanelSpec{"RATE US", Tone::Blue,
                           {body("Enjoying Slots Orvane?", 350, 300, 30), body("Give us five stars in the store!", 350, 240, 24)},
                           {}, 0}));
  // The amount is plain text here, not taken from a table as in the stores, so a change of the
  // reward must be repeated in this line.
  add(out, panel("rate/rate2.png", 512, 330,
                 PanelSpec{"THANK YOU!", Tone::Green,
                           {body("Thanks for rating us!", 256, 220, 26), heading("+50,000 coins", 256, 160, 32)},
                           {}, 0}));

  // Digit maps and bitmap fonts.
  {
    // The three digit maps derive from this style by copy, so a change here reaches all of them.
    // In each the text size equals the cell height: 25, 27 and 17.
    TextStyle digits = toneStyle(25, Tone::Gold);
    digits.top = hex(0xffffff);
    digits.outlineWidth = 2;
    digits.shadow = false;
    add(out, charMap("main/number.png", 20, 25, digits, true));
    TextStyle big = digits;
    big.size = 27;
    add(out, charMap("main/number02.png", 22, 27, big, true));
    TextStyle time = digits;
    // The smaller digits get a thinner outline, as 2 points would crowd them. The last argument is
    // false here because times need the colon, while the two maps above hold a thousands separator
    // in that same cell.
    time.size = 17;
    time.outlineWidth = 1.2;
    add(out, charMap("main/time_number.png", 11, 17, time, false));

    // The pixel size appears twice for each font, in the style and in the bitmapFont call, and the
    // two are kept equal.
    TextStyle bigFont = toneStyle(64, Tone::Gold);
    bigFont.top = hex(0xffffff);
    bigFont.outlineWidth = 3;
    add(out, bitmapFont("main/big_font.fnt", 64, bigFont));
    TextStyle hot = toneStyle(48, Tone::Orange);
    hot.top = hex(0xfff060);
    hot.outlineWidth = 3;
    add(out, bitmapFont("main/hot_font.fnt", 48, hot));
    TextStyle blood = toneStyle(48, Tone::Red);
    blood.top = hex(0xff9080);
    blood.outline = hex(0x2a0000);
    add(out, bitmapFont("main/bloodfont.fnt", 48, blood));
    TextStyle word = captionStyle(32);
    // Equal top and bottom colours turn the gradient into flat white.
    word.top = word.bottom = hex(0xffffff);
    word.outline = hex(0x202020);
    word.outlineWidth = 2;
    add(out, bitmapFont("wordFont.fnt", 32, word));
  }
  add(out, copyFile("fonts/DejaVuSans.ttf", dejavuDir() / "DejaVuSans.ttf"));
  add(out, copyFile("fonts/DejaVuSans-Bold.ttf", dejavuDir() / "DejaVuSans-Bold.ttf"));

  // Sounds and music shared by every level.
  const struct { const char* path; Sfx kind; double pitch; } effects[] = {
      {"audio/5_levelup.mp3", Sfx::Fanfare, 1.2},      {"audio/5ofkind.mp3", Sfx::Fanfare, 1.1},
      {"audio/after_bigwin.mp3", Sfx::CoinShower, 1.0}, {"audio/after_freespins.mp3", Sfx::BigFanfare, 0.9},
      {"audio/attack1.mp3", Sfx::Zap, 1.0},            {"audio/attack2.mp3", Sfx::Zap, 1.25},
      {"audio/attack_fail.mp3", Sfx::Fail, 0.9},       {"audio/attack_win.mp3", Sfx::BigFanfare, 1.0},
      {"audio/back_game.mp3", Sfx::Whoosh, 1.0},       {"audio/ball_run.mp3", Sfx::Pop, 0.8},
      {"audio/bigwin_sound.mp3", Sfx::BigFanfare, 1.05}, {"audio/bonus_get.mp3", Sfx::Chime, 1.0},
      {"audio/bonus_win.mp3", Sfx::Coin, 1.2},         {"audio/click.mp3", Sfx::Click, 1.0},
      {"audio/coin_fly.mp3", Sfx::Whoosh, 1.4},        {"audio/dlg.mp3", Sfx::Dialog, 1.0},
      {"audio/double_fail.mp3", Sfx::Fail, 1.1},       {"audio/double_turn_card.mp3", Sfx::Whoosh, 2.0},
      {"audio/double_win.mp3", Sfx::Chime, 1.2},       {"audio/drop_coin.mp3", Sfx::CoinShower, 1.1},
      {"audio/fire.mp3", Sfx::Fire, 1.0},              {"audio/free_spin.mp3", Sfx::Fanfare, 1.3},
      {"audio/freespin_mode.mp3", Sfx::Sweep, 1.3},    {"audio/home_level.mp3", Sfx::Pop, 1.5},
      {"audio/hour_bonus.mp3", Sfx::Tick, 1.0},        {"audio/hurt1.mp3", Sfx::Hit, 1.0},
      {"audio/hurt2.mp3", Sfx::Hit, 1.2},              {"audio/level_up.mp3", Sfx::Fanfare, 1.0},
      {"audio/light_off.mp3", Sfx::Zap, 0.5},          {"audio/map_chest_click.mp3", Sfx::Pop, 1.2},
      {"audio/map_congratulation.mp3", Sfx::BigFanfare, 1.1}, {"audio/map_fly.mp3", Sfx::Whoosh, 0.8},
      {"audio/map_out.mp3", Sfx::Sparkle, 1.0},        {"audio/ready_bonus.mp3", Sfx::Chime, 0.9},
      {"audio/row.mp3", Sfx::Sparkle, 0.8},            {"audio/spin2.mp3", Sfx::Spin, 1.0},
      {"audio/sword_fly.mp3", Sfx::Whoosh, 1.1},       {"audio/sword_out.mp3", Sfx::Sparkle, 1.1},
      {"audio/titan_attack_1.mp3", Sfx::Roar, 1.0},    {"audio/titan_attack_2.mp3", Sfx::Roar, 0.85},
      {"audio/titan_hurt_1.mp3", Sfx::Hit, 0.6},       {"audio/titan_hurt_2.mp3", Sfx::Hit, 0.5},
      {"audio/wheel.mp3", Sfx::Spin, 0.8},             {"sound/bonus_click.mp3", Sfx::Pop, 1.3},
  };
  // Many files share a recipe and differ only in pitch: the two attacks are the same zap at 1.0
  // and 1.25.
  for (const auto& e : effects) add(out, soundEffect(e.path, {e.kind, e.pitch}));
  // The lamps climb in even steps from 1.0 to 1.48, so lighting them in order sounds like a rising
  // scale. Subtracting 1 keeps the first lamp at the plain pitch.
  for (int i = 1; i <= 5; ++i) add(out, soundEffect(fmt("audio/light%d.mp3", i), {Sfx::Lamp, 1.0 + 0.12 * (i - 1)}));
  add(out, music("audio/home_bg.mp3", {100, 262, false, 4, 0, 21}));
  add(out, music("audio/double_bg.mp3", {128, 196, true, 4, 2, 22}));
  add(out, music("audio/bonus_game_bg.mp3", {140, 294, false, 4, 3, 23}));
  return out;
}

}  // namespace

std::vector<Asset> buildManifest(const Tables& tables) {
  std::vector<Asset> assets = table(tables);
  // Plain byte order puts capitals first and compares digits one by one: common/NO.png comes
  // before common/add.png, and theme/1/10.png before theme/1/2.png.
  std::stable_sort(assets.begin(), assets.end(), [](const Asset& a, const Asset& b) { return a.path < b.path; });
  // After sorting, equal paths are neighbours, so one pass finds them. Two recipes for one path
  // would have their writers overwrite each other's file, with the result depending on which
  // thread ends last; throwing here stops that before anything is written. Starting at 1 also
  // covers an empty list.
  for (size_t i = 1; i < assets.size(); ++i) {
    if (assets[i].path == assets[i - 1].path) throw std::logic_error("duplicate asset " + assets[i].path);
  }
  return assets;
}

}  // namespace assetgen
