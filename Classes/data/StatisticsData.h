// The two capital statistics that tilt result generation: coins given to the player and
// coins won in play. Both live in the settings store and are saved on every change, as
// doubles.
#pragma once

class StatisticsData {
public:
    /// The most either statistic may hold (won capital may be negative after double-up
    /// stakes): far past what play reaches; a stored value beyond loads clamped.
    static constexpr double kMostCapital = 1.0e15;

    /// Loads both statistics from the store.
    void initData();
    /// Reloads both statistics from the store.
    void loadData();

    /// Adds to the given capital and saves it.
    void addOriginCapital(double amount);
    /// Adds to the won capital and saves it.
    void addCapital(double amount);
    /// The player would have gone insolvent: both statistics restart from 0 and are saved.
    void onInsolvent();

    /// Won capital over given capital, as the float the slot logic reads (inf or NaN when
    /// the given capital is 0).
    float getWinMulti() const;
    double getOriginCapital() const { return originCapital; }
    double getWinCaptital() const { return winCaptital; }

private:
    double originCapital = 0.0;
    double winCaptital = 0.0;
};
