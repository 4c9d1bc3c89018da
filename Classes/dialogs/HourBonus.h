// HourBonus: the rules of the hourly coin gift, apart from the widget that shows it. The
// profile keeps one start time ("HourBonusTime", seconds since 1970 on the engine's clock);
// the gift is due an hour after it. Every place that shows the bonus (the game screen, the
// level map) reads and writes that one key through here, so they always agree.
//
// The device clock is the player's to change. A start time in the future (the clock was
// set back) is taken as "now" and stored so, so the player waits at most one hour from the
// moment the clock went back; and collecting asks the stored time, not what a widget last
// showed, so a bonus is never paid twice for one hour.
#pragma once

#include <ctime>

class HourBonus {
public:
    static constexpr int kHourSeconds = 3600;
    static constexpr float kBaseCoins = 10000.f;
    static constexpr float kCoinsPerPlayerLevel = 1000.f;

    /// Seconds left at `now` until the gift is due; 0 or less when it is due. A stored 0
    /// (no hour started) or a start after `now` starts the hour at `now` and stores that.
    static int remainingSeconds(std::time_t now);
    /// The gift of a player at `playerLevel`: 1000 coins a level plus 10000.
    static double coinsFor(int playerLevel);
    /// Collects the gift if it is due at `now`: stores `now` as the new start and credits
    /// the coins as a gift, in one transaction, and counts it. The coins paid, or 0 when the
    /// gift was not due (nothing changes then).
    static double collect(std::time_t now);
};
