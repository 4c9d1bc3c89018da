// CoinFlyLabel: the "You win" banner that closes a bonus game (the chest dig, the ball
// game, the wheel): it rises into view with the prize ("1,234 coins", shrunk to its box),
// five coins fly from it to the top bar's coin counter while the amount rolls down, the
// counter is refreshed, and the banner hides as the amount reaches 0. The prize itself is
// credited by the game before the banner shows; the banner only shows it, and tells who
// asked once it has gone (the ball game's flow waits for that, so no spin runs under it).
// A game whose banner flies elsewhere or ends differently derives from it (WheelGameLabel).
//
// The dig's and the ball game's banner is one per game screen: a child of the pop layer
// under kTag, found again or built by showOnGameScreen(); owned through the node tree. A
// banner refreshes the coin counter of the screen it was built for.
#pragma once

#include "engine/scene/Layer.h"

#include <array>
#include <functional>

class GameScreenServices;
class MoneyLabel;
class ZKImage;

class CoinFlyLabel : public eng::Layer {
public:
    /// Tag of the banner on the pop layer.
    static constexpr int kTag = 264;
    /// Where the banner stands on the pop layer.
    static constexpr float kX = 233.f;
    static constexpr float kY = 160.f;
    static constexpr int kCoinCount = 5;

    /// The banner of the pop layer of `screen`, built there first when it is missing,
    /// showing `amount`; `whenGone` runs once it has hidden. Null when the screen has no pop
    /// layer (`whenGone` then runs at once).
    static CoinFlyLabel* showOnGameScreen(GameScreenServices& screen, double amount, std::function<void()> whenGone = {});

    /// Hands the banner to the autorelease pool and builds the plate, the two labels and the
    /// hidden coins, for a place on `screen`.
    void initView(GameScreenServices& screen);
    /// Puts the banner at `home`, the place it rises to whenever it shows.
    void placeAt(const eng::Vec2& home);
    /// Rises into view with `amount`, then the coins fly and the amount rolls to 0;
    /// `whenGone` runs once the banner has hidden. A show cut short by a new one runs its
    /// own `whenGone` first, so nobody waits for it for ever.
    void showEffect(double amount, std::function<void()> whenGone = {});
    /// The five coins fly to the coin counter; the counter refreshes and the banner hides.
    void coinFly();
    /// The end of the show: the banner hides and tells who waits for it.
    virtual void onCoinFlyOver();

    MoneyLabel* getAmountLabel() const { return amount; }
    const std::array<ZKImage*, kCoinCount>& getCoins() const { return coins; }

protected:
    /// Where the coins fly, in the banner's coordinates: the top bar's coin counter.
    virtual eng::Vec2 coinTarget() const { return eng::Vec2(-94.f, 442.f); }

private:
    /// Runs and forgets the pending `whenGone`.
    void releaseWaiter();

    GameScreenServices* screen = nullptr;      // the screen holding the banner
    MoneyLabel* amount = nullptr;              // child
    std::function<void()> whenGone;            // of the show on screen
    std::array<ZKImage*, kCoinCount> coins{};  // children
    eng::Vec2 home{kX, kY};
};
