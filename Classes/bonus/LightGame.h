// LightGame: the lamps of the falling levels. The level's flow lights one lamp at a time;
// four lit lamps win free spins (16 with five). With three lit, the flow may ask the
// player to buy one more spin with gems that keeps the lamps; each extra spin bought
// without a win in between costs two gems more, and the player may silence the question
// for 15 minutes of game-screen time.
//
// Process-wide; nothing here is saved. The lamps belong to the reels of the current game
// screen; this object only watches them and that screen's services (ScreenLink).
#pragma once

#include "base/SingletonTemplate.h"
#include "bonus/ScreenLink.h"

#include <cstdint>

class LightGameView;

namespace eng {
class Node;
} // namespace eng

class LightGame : public SingletonTemplate<LightGame> {
public:
    /// Lamps in the row.
    static constexpr int32_t kMaxLights = 5;
    /// Seconds of game-screen time the question stays silent once the player asked so.
    static constexpr float kDontAskSeconds = 900.f;

    /// Builds a new row of unlit lamps into `reels`, the reels of `screen` (null: reels on
    /// their own), and starts a cycle at 0.
    void show(eng::Node* reels, GameScreenServices* screen);
    /// Lights the next lamp with its sound; nothing once all five are lit.
    void light();
    /// Darkens every lamp (with the off sound when one was lit); the count stays.
    void clearLight();
    /// Restarts the count; the lamps keep their look.
    void clearLightNum() { lightNum = 0; }
    /// Lamps lit in the current cycle, 0 to 5.
    int32_t getLightNum() const { return lightNum; }

    /// The question is silent for now.
    bool isInDontAskState() const { return dontAsk; }
    /// Seconds of the silent period gone by.
    float getDontAskElapsed() const { return dontAskElapsed; }
    /// The current spin is an extra one bought through the question.
    bool isFreeOnce() const { return freeOnce; }
    void setFreeOnce(bool once) { freeOnce = once; }

    /// Extra spins bought since the last winning spin or the last silent period began.
    int32_t getCombo() const { return comboCount; }
    /// One more extra spin bought.
    void combo() { comboCount += 1; }
    /// A winning spin: the price starts again.
    void clearCombo() { comboCount = 0; }
    /// The gems one extra spin costs now: 2, 4, 6 ... as extra spins follow each other.
    int32_t getRetryNeedGem() const { return 2 * (comboCount + 1); }
    /// The question falls silent for 15 minutes, and the price starts again.
    void startTimeDontAsk();
    /// Advances the silent period; called by the game screen every frame.
    void update(float dt);

    /// Opens the question over the game screen of the lamps (nothing without one).
    void popAskMenu();

    /// The lamps of the current game screen, or null.
    LightGameView* getView() const { return link.view(); }

private:
    friend class SingletonTemplate<LightGame>;
    LightGame() = default;

    ScreenLink<LightGameView> link; // the lamps, owned by the reels of the current game screen
    int32_t lightNum = 0;
    float dontAskElapsed = 0.f;
    bool dontAsk = false;
    int32_t comboCount = 0;
    bool freeOnce = false;
};
