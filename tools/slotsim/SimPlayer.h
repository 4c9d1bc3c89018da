// One simulated player at one level, fresh for every block of a run: every paid spin runs
// the game's own generator, analysis, payout and cascades, and changes the profile by the
// game's own rules (stake with coin source 1, wins with source 3, level-up rewards with
// source 4, each on the coin meter the game uses), so the capital ratio that steers later
// spins evolves as in play. The spin sequence follows the level's flow:
//  - the player buys a pack of coins (source 4, the purchases meter) whenever the balance
//    cannot cover the bet;
//  - stake, experience (with its level-up reward), then genResult;
//  - a normal level: an amazing grid is re-rolled kAmazingSteps times before it is paid;
//    level 5 grows its wild before the payout; a leading scatter run grants 11 free spins,
//    a leading bonus run opens the ball game (SimBallGame.h: ten balls, each slot drawn from
//    the board's measured landing table and paid by the game's slot prizes, the sum credited
//    when the game ends on the features meter and counted in the paid spin's win); the free
//    spins open no ball game, as the flow goes on without asking;
//  - a falling level pays the spin, then cascades and pays again while the grid wins;
//  - level 2 then judges the sword piece by SwordGame's own draw and count; the tenth
//    piece opens the wheel, spun at once, its prize decided and paid by WheelGame (the
//    features meter) and counted in the paid spin's win;
//  - level 3 judges the map fragment by TreasureGame's draw and count; the tenth opens the
//    dig (TreasureGame::showDig deals the chests), ten chests opened at random through
//    TreasureGame::openChest, which pays the points times the bet factor on the tenth;
//  - free spins are played without stake, their wins go to the free-spin total, the last
//    one is paid as the game pays it when the run ends (over 50 lines), and the total is
//    credited once with source 3 on the features meter;
//  - level 4 plays its fight (SimFight.h): the spin's win goes into the pool, and what the
//    fight pays (a won pool, a win while it is over) is the spin's win;
//  - a boost (--boost N) multiplies every line payout, free spins' included, as the game's
//    payout does, and costs N gems per paid spin; the feature games' prizes stay as they
//    are. The player always has the gems (a designer asks what the boost returns, not how
//    long a stock of gems lasts); the gems spent are counted.
// Not simulated: the lamps (so the falling levels' free spins), the extra balls a player
// may buy with gems, and double-up. Each of them, once played here, adds its row to
// ESimFeature (SimCounts.h) and credits its wins to it.
#pragma once

#include "SimCounts.h"
#include "SimFight.h"
#include "SimOptions.h"

#include <functional>
#include <optional>

class SlotMachineData;
class LevelData;
class UserInfo;

class SimPlayer {
public:
    /// Amazing-mode re-rolls before an amazing grid is paid.
    static constexpr int kAmazingSteps = 3;
    /// Coins in one bought pack (the first-run balance).
    static constexpr float kPurchasePack = 200000.0f;
    /// Safety bound on the cascades of one spin.
    static constexpr int kMaxCascades = 1000;

    /// Called every kProgressSpins paid spins with that count, and once with the rest.
    using ProgressHook = std::function<void(uint64_t spins)>;
    static constexpr uint64_t kProgressSpins = 1u << 14;

    /// A new player: a fresh in-memory profile, the game data loaded from the tables of
    /// `options`, the level and bet chosen, no event counter asked yet, and the generator
    /// seeded with `seed`. Silences the per-spin diagnostics.
    SimPlayer(const SSimOptions& options, long seed);

    /// What the flow reads from a settled grid: the first scatter or bonus record.
    enum class ELeadingFeature { None, FreeSpins, BallGame };
    /// Plays `spins` paid spins, recording the balance curve along the way.
    void play(uint64_t spins, SSimCounts& counts, const ProgressHook& progress);

private:
    void coverBet(SSimCounts& counts);
    /// Everything one generated grid pays, with its cascades, each payout credited at once
    /// when `credit`; counts the features the grid shows.
    float settleGrid(int divisor, bool credit, SSimCounts& counts, ELeadingFeature& leading);
    float playFreeSpins(int granted, SSimCounts& counts);
    /// The sword piece of one grid on level 2, and the wheel that the tenth one opens.
    void judgeSword(SSimCounts& counts);
    /// The map fragment of one grid on level 3, and the dig that the tenth one opens.
    void judgeTreasure(SSimCounts& counts);
    /// One ball game of ten balls, paid at its end.
    void playBallGame(SSimCounts& counts);

    SlotMachineData* machine;
    LevelData* level;
    UserInfo* user;
    // What stays fixed during play, read once.
    float bet = 0.0f;
    bool falling = false;
    bool growsWild = false; ///< the level whose wild grows to fill its column
    bool awardsSwordPieces = false;
    bool awardsFragments = false;
    bool playsBallGame = false; ///< the normal levels' flow opens the ball game
    int boost = 1;              ///< an active boost, else 1
    std::optional<SimFight> fight; ///< level 4's duel
    /// Coins the feature games paid by themselves during the current paid spin.
    float featureWin = 0.0f;
};
