// The player's profile: coins, gems, level and experience, the chosen bet, the rating and
// advertising states. Every field mirrors a settings key and is written through on each
// change (values that change together in one transaction); coin, gem and level changes are
// announced as events. A stored balance that is negative or not a number loads as 0.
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
    /// The highest coin or gem balance a credit from outside the game (the host's purchases)
    /// may lead to: every whole-number view of a balance then still fits a 32-bit int.
    static constexpr float kBalanceLimit = 2.0e9f;

    /// Loads every field from the store.
    void initData();

    float getCoins() const { return coins; }
    int getLV() const { return lv; }
    float getGems() const { return gems; }
    float getCurEXP() const { return curExp; }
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
    /// would go below zero is refused (false) and resets the capital statistics. Either way
    /// the balance is saved and "coin_changed" posted. An accepted change is counted on the
    /// meter that `source` stands for; the statistic, the balance and the meter land in
    /// one transaction. A delta that is not a finite number (or a balance a float cannot
    /// hold) is refused (false) and changes nothing.
    bool addCoins(float delta, ECoinSource source);
    /// As above, counted on `meter` (a reward that is a purchase, a win of a feature game).
    bool addCoins(float delta, ECoinSource source, ECoinMeter meter);
    /// The meter a change of `source` is counted on unless its caller names another.
    static ECoinMeter defaultMeterOf(ECoinSource source);
    /// Changes the gems by `delta` unless that goes below zero or is not a finite number;
    /// saves and posts "gems_changed" only on success.
    bool addGems(float delta);
    /// Adds experience, raising as many levels as it pays for ("lv++" once per level); the
    /// levels and the experience are saved in one transaction. True when at least one level
    /// was gained; false for an amount that is not a finite number, which changes nothing.
    bool addExp(float amount);

private:
    float coins = 0.0f;
    int lv = 1;
    float gems = 0.0f;
    float curExp = 0.0f;
    int rateState = 0;
    int currentBetIndex = 0;
    int needShowAds = 0;
};
