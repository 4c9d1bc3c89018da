// The player's profile: coins, gems, level and experience, the chosen bet, the rating and
// advertising states. Every field mirrors a settings key and is written through on each
// change (values that change together in one transaction); coin, gem and level changes are
// announced as events. Balances and experience are doubles (the store keeps REAL numbers),
// so every whole coin up to the balance limit is held exactly. A stored value outside its
// range loads clamped into it, with a log line.
#pragma once

#include "data/CoinMeters.h"
#include "data/ECoinSource.h"

/// The rating prompt's states, stored under "rate_state".
namespace ERateState {
inline constexpr int NotAsked = 0;  ///< first-run value
inline constexpr int Due = 1;       ///< a spin ended at player level 3 or above
inline constexpr int Agreed = 2;    ///< the player said yes to rating
inline constexpr int ThanksDue = 3; ///< back in the game after agreeing
inline constexpr int Finished = 4;  ///< declined, or the thank-you was taken
} // namespace ERateState

class UserInfo {
public:
    /// The highest coin or gem balance: every whole-number view of a balance fits a 32-bit
    /// int. A credit that would pass it is capped at it; the coins it could not take are
    /// counted on the "capped" meter.
    static constexpr double kBalanceLimit = 2.0e9;

    /// Whether `amount` more fits whole on `balance` under the limit (a purchase must: the
    /// host refuses one that does not rather than take money for coins the limit keeps).
    static bool fitsUnderLimit(double balance, double amount);

    /// Loads every field from the store.
    void initData();

    double getCoins() const { return coins; }
    int getLV() const { return lv; }
    double getGems() const { return gems; }
    double getCurEXP() const { return curExp; }
    int getCurrentBetIndex() const { return currentBetIndex; }
    int getNeedShowAds() const { return needShowAds; }
    int getRateState() const { return rateState; }

    /// Sets and saves the selected bet index.
    void setCurrentBetIndex(int index);
    /// Sets and saves the advertising flag (-1 once a purchase succeeded).
    void setNeedShowAds(int value);
    /// Sets and saves the rating prompt state.
    void setRateState(int state);

    /// Changes the balance by `delta`, feeding the statistic of `source` first. A change that
    /// would go below zero is refused (false) and resets the capital statistics. A credit
    /// that would pass kBalanceLimit is capped at it: the balance reaches the limit, the
    /// coins over it are counted on the "capped" meter (true). Either way the balance is
    /// saved and "coin_changed" posted. An accepted change is counted on the meter that
    /// `source` stands for; the statistic, the balance and the meters land in one
    /// transaction. A delta that is not a finite number is refused (false) and changes
    /// nothing.
    bool addCoins(double delta, ECoinSource source);
    /// As above, counted on `meter` (a reward that is a purchase, a win of a feature game).
    bool addCoins(double delta, ECoinSource source, ECoinMeter meter);
    /// The meter a change of `source` is counted on unless its caller names another.
    static ECoinMeter defaultMeterOf(ECoinSource source);
    /// Changes the gems by `delta` unless that goes below zero or is not a finite number
    /// (a credit past kBalanceLimit stops at it); saves and posts "gems_changed" only on
    /// success.
    bool addGems(double delta);
    /// Adds experience, raising as many levels as it pays for ("lv++" once per level, up
    /// to kHighestLevel); the levels and the experience are saved in one transaction. True
    /// when at least one level was gained; false for an amount that is not a finite number,
    /// which changes nothing.
    bool addExp(double amount);

    /// The highest player level: far past what play reaches (the table's last level, 50,
    /// needs 46 million experience a level); past it a profile is damaged or forged.
    static constexpr int kHighestLevel = 100000;
    /// The most experience kept towards the next level.
    static constexpr double kMostExperience = 1.0e12;
    /// The advertising flag once a purchase succeeded (0 before).
    static constexpr int kAdsOff = -1;

private:
    double coins = 0.0;
    int lv = 1;
    double gems = 0.0;
    double curExp = 0.0;
    int rateState = 0;
    int currentBetIndex = 0;
    int needShowAds = 0;
};
