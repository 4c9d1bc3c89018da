// One simulated player at one level, fresh for every block of a run: every paid spin runs
// the game's own generator, analysis, payout and cascades, and its coins move through the
// game's own spin settlement (SpinSettlement, without spin records): the stake, the
// experience with its level-up reward, each payout credited where the game credits it, a
// free-spin run settled as the game settles it; so the capital ratio that steers later spins
// evolves as in play. The spin sequence follows the level's flow:
//  - the player buys a pack of coins (the first-run balance, on the purchases meter)
//    whenever the balance cannot cover the bet;
//  - stake, experience (with its level-up reward), then genResult;
//  - a normal level: an amazing grid is re-rolled kAmazingSteps times; the flow then reads
//    the grid (the first scatter or bonus run); level 5 grows its wild and the spin is paid;
//    a leading scatter run grants the game's free spins (FreeSpinGrants), otherwise a
//    bonus run opens the ball game (SimBallGame.h: ten balls, each slot drawn from the
//    board's measured landing table and paid by the game's slot prizes, the sum paid as a
//    feature prize when the game ends and counted in the paid spin's win);
//  - a falling level pays the spin, then cascades and pays again while the grid wins;
//  - level 2 then judges the sword piece by SwordGame's own draw and count; the tenth
//    piece opens the wheel, spun at once, its prize decided and paid by WheelGame (the
//    features meter) and counted in the paid spin's win;
//  - level 3 judges the map fragment by TreasureGame's draw and count; the tenth opens the
//    dig (TreasureGame::showDig deals the chests), ten chests opened at random through
//    TreasureGame::openChest, which pays the dig on the tenth;
//  - free spins are played on a FreeSpinRun without stake, a scatter run granting more; the
//    settlement hands each one's win to the run, and the last spin (never shown by the flow,
//    so its wild does not grow) is priced and the run's total paid by the settlement's
//    settleFreeSpinRun; the ball game does not open during a run;
//  - level 4 plays its fight (SimFight.h): the settlement puts a win into the running
//    fight's pool, and what the fight pays (a won pool) or the balance takes (a win while
//    the fight is over) is the spin's win;
//  - a boost (--boost N) multiplies every line payout, free spins' included, as the game's
//    payout does, and costs N gems a spin, free spins included, charged by the settlement
//    as in play; the feature games' prizes stay as they are. The player always has the
//    gems (a designer asks what the boost returns, not how long a stock of gems lasts: they
//    are topped up when short); the gems spent are counted;
//  - a falling level lights a lamp for every step of a spin's chain that shows a winning
//    line (five at most, cleared at the next spin); four lamps win a run of the game's free
//    spins (sixteen with five, FreeSpinGrants), played as the falling flow plays it: every
//    spin of the run shown, its own lamps granting more, the total paid when none is left;
//  - with --extra-balls the player buys a ball game's ten more balls (FreeBonusGame's
//    price in gems, once a game) and their prize joins the game's;
//  - with --double-up the player gambles every last win (the spin's line wins paid to the
//    balance, or a free-spin run's total) by DoubleUpRules: the stake leaves the balance as
//    the double button takes it, a card of the row of two is turned each deal until the
//    multiplier reaches the strategy's or a miss, which --double-up-retry buys back once
//    with gems; the prize is paid as a feature prize;
// Not simulated: the extra spin a player may buy with gems when three lamps are lit.
#pragma once

#include "bonus/DoubleUpRules.h"
#include "data/FreeSpinRun.h"
#include "data/SpinSettlement.h"
#include "SimCounts.h"
#include "SimFight.h"
#include "SimOptions.h"

#include "slot/SlotTypes.h"

#include <functional>
#include <optional>
#include <vector>

class SlotMachineData;
class LevelData;
class UserInfo;
struct SSpinPayout;

class SimPlayer {
public:
    /// Amazing-mode re-rolls before an amazing grid is paid (the flow's "amazingTimeOver|2"
    /// lets three steps run).
    static constexpr int kAmazingSteps = 3;
    /// Safety bound on the cascades of one spin.
    static constexpr int kMaxCascades = 1000;
    /// Lit lamps that win free spins must be more than this.
    static constexpr int kLampsForFreeSpins = 3;
    /// Gems given to a boosted player whose gems run short.
    static constexpr double kGemTopUp = 1000.0;

    /// Called every kProgressSpins paid spins with that count, and once with the rest.
    using ProgressHook = std::function<void(uint64_t spins)>;
    static constexpr uint64_t kProgressSpins = 1u << 14;

    /// A new player: a fresh in-memory profile, the game data loaded from the tables of
    /// `options`, the level and bet chosen, no event counter asked yet, and the generator
    /// seeded with `seed`. Silences the per-spin diagnostics.
    SimPlayer(const SSimOptions& options, long seed);

    /// What the flow reads from a decided grid: the first scatter or bonus record.
    enum class ELeadingFeature { None, FreeSpins, BallGame };
    /// Plays `spins` paid spins, recording the balance curve along the way.
    void play(uint64_t spins, SSimCounts& counts, const ProgressHook& progress);

private:
    void coverBet(SSimCounts& counts);
    /// The boost's gems of the spin under way, paid by the game's settlement.
    void chargeBoost(SSimCounts& counts);
    /// Amazing mode's re-rolls of a normal level's grid, before the flow reads it.
    void decideGrid(SSimCounts& counts);
    /// Everything one decided grid pays, with its grown wild and its cascades, each payout
    /// settled at once with `holders`; counts the grid. Returns what reached the balance.
    double payGrid(const SWinningsHolders& holders, SSimCounts& counts);
    /// Counts the winning lines of a shown grid by symbol and count.
    void countCombinations(const std::vector<Str_SlotResult>& lines, SSimCounts& counts) const;
    /// After the first `spinsPlayed` paid spins: a session of that length ends when it is one.
    void noteSessions(uint64_t spinsPlayed, SSimCounts& counts) const;
    /// Prices the grid for the counts of celebrations.
    void countPayout(const SSpinPayout& payout, SSimCounts& counts) const;
    /// The free-spin run a scatter run of a paid spin won; returns its total paid.
    double playFreeSpins(SSimCounts& counts);
    /// The free spins the lamps of the grid just paid grant (0 but on a falling level).
    int lampGrant() const;
    /// The run of `granted` free spins a falling level's lamps won; returns its total paid.
    double playLampFreeSpins(int granted, SSimCounts& counts);
    /// The sword piece of one grid on level 2, and the wheel that the tenth one opens.
    void judgeSword(SSimCounts& counts);
    /// The map fragment of one grid on level 3, and the dig that the tenth one opens.
    void judgeTreasure(SSimCounts& counts);
    /// One ball game of ten balls (twenty when the player buys more), paid at its end.
    void playBallGame(SSimCounts& counts);
    /// The prize of ten balls dropped.
    double dropBalls();
    /// Pays `gems`, topped up first when short; false when the profile refused them.
    bool spendGems(double gems, SSimCounts& counts);
    /// The double-up on a last win of `stake`, by the player's strategy; returns what it
    /// paid beyond the stake (the stake lost: minus the stake).
    double playDoubleUp(double stake, SSimCounts& counts);

    SlotMachineData* machine;
    LevelData* level;
    UserInfo* user;
    SpinSettlement settlement{SpinSettlement::EJournal::Skipped};
    FreeSpinRun run{FreeSpinRun::ERecord::None};
    // What stays fixed during play, read once.
    float bet = 0.0f;
    bool falling = false;
    bool growsWild = false; ///< the level whose wild grows to fill its column
    bool awardsSwordPieces = false;
    bool awardsFragments = false;
    bool playsBallGame = false; ///< the normal levels' flow opens the ball game
    int boost = 1;              ///< an active boost, else 1
    bool fightsTitan = false;   ///< level 4
    int doubleUpTo = 0;         ///< the multiplier the player gambles to; 0: never
    bool doubleUpRetry = false; ///< buys the double-up's retry after a miss
    bool buysExtraBalls = false; ///< buys the ball game's ten more balls
    DoubleUpRules doubleUp;
    std::optional<SimFight> fight; ///< level 4's duel, while playing
    /// Lamps the last grid paid lit: one per shown step with a winning line, at most five.
    int lampsLit = 0;
    /// Coins the feature games paid by themselves during the current paid spin.
    double featureWin = 0.0;
};
