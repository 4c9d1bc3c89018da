// CoinMeters: lifetime totals of every coin that entered or left the balance, one meter per
// reason, kept in the profile beside the balance and written in the same transaction as
// each change. The run summary's ledger and the simulator read the same names: the
// balance always equals the starting coins plus the sum of the signed meters.
#pragma once

#include <array>
#include <string>

/// Why coins moved, finer than the coin source that feeds the capital statistics.
enum class ECoinMeter : int {
    Staked,       ///< stakes of paid spins (kept as a positive total)
    Won,          ///< line wins of the base game
    Features,     ///< feature games: free-spin totals, prizes, pools, double-up results less stakes
    LevelRewards, ///< level-up rewards
    Purchases,    ///< coins bought through the host
    Promotions,   ///< cross-promotion rewards
    Gifts,        ///< hour bonus, rating thank-you
    Refunds,      ///< stakes given back for spins that were never decided
    Capped,       ///< credits past the balance limit, not paid (kept as a positive total)
    Count
};

class CoinMeters {
public:
    static constexpr int kMeterCount = static_cast<int>(ECoinMeter::Count);
    using Totals = std::array<double, kMeterCount>;

    /// The summary and settings name of `meter` ("staked").
    static const char* nameOf(ECoinMeter meter);
    /// The settings key of `meter` ("meter_staked").
    static const char* keyOf(ECoinMeter meter);
    /// Whether the meter counts coins that left the balance (or never reached it).
    static bool isOutgoing(ECoinMeter meter) { return meter == ECoinMeter::Staked || meter == ECoinMeter::Capped; }

    /// Adds an accepted change of the balance to its meter and saves it (inside the
    /// caller's transaction).
    static void record(ECoinMeter meter, double delta);
    /// Every meter as stored.
    static Totals read();
    /// The balance change the meters account for: incoming meters less the staked one.
    static double net(const Totals& totals);
};

/// The balance and meters at one moment, and the books of what happened since.
struct SCoinLedger {

    double start = 0.0;       ///< balance at the opening
    double end = 0.0;         ///< balance now
    CoinMeters::Totals moved{}; ///< each meter's change since the opening

    /// The books at the opening `startBalance` / `opening` against the current store.
    static SCoinLedger since(double startBalance, const CoinMeters::Totals& opening, double endBalance);
    /// start + the net of the meters, what the balance should read.
    double expectedEnd() const { return start + CoinMeters::net(moved); }
    /// The balance agrees with the meters: to within a thousandth of a coin, plus a
    /// ten-billionth of the coins involved for the rounding of long sums of doubles (a
    /// hundredth of a coin after 10^8 coins) — never near a whole coin.
    bool closes() const;
    /// "start 200000 + won 1700 + ... - staked 500 = end 201200" in whole coins as the
    /// labels show them (wholeCoins). Each meter's figure is what it moved the shown balance
    /// by, taken in the order printed, so the figures add up to the end whenever the books
    /// close, fractions of coins included. The capped meter is listed only when it moved.
    std::string describe() const;
};
