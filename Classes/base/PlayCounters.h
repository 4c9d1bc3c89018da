// PlayCounters: how many of each feature game this process has played, for the run summary
// of the desktop player and for the checks that read it. The names are the ones the summary
// prints ("features: free-spins 2, lamps 5, ..."), defined here once for the game, the
// player and the tests. Counts live in memory only; the profile keeps the value, not these.
#pragma once

#include "base/SingletonTemplate.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>

/// Every feature the summary counts, in the order it prints them.
enum class EPlayedFeature : int {
    FreeSpins,      ///< free-spin runs completed
    Lamps,          ///< lamp questions asked
    Purchases,      ///< purchases credited by the host
    StoreOpened,    ///< coin or gem store opened
    SwordPieces,    ///< sword pieces awarded
    Wheels,         ///< prize-wheel games finished
    Fragments,      ///< treasure-map fragments awarded
    Digs,           ///< chest-digging games finished
    BallGames,      ///< ball bonus games finished
    FightsWon,      ///< Titans beaten
    FightsLost,     ///< fights lost
    DoubleUps,      ///< double-up games finished
    HourBonuses,    ///< hour bonuses collected
    BoostedSpins,   ///< spins played with a boost
    MapVisits,      ///< level map opened
    LevelsVisited,  ///< distinct levels whose screen opened
    RecoveredSpins, ///< interrupted spins settled at start
    Count
};

class PlayCounters : public SingletonTemplate<PlayCounters> {
public:
    static constexpr int kFeatureCount = static_cast<int>(EPlayedFeature::Count);

    /// The summary name of `feature` ("free-spins").
    static const char* nameOf(EPlayedFeature feature);

    /// One more of `feature`.
    void note(EPlayedFeature feature);
    /// A level's screen opened; LevelsVisited counts distinct levels.
    void noteLevelVisited(int level);
    int32_t count(EPlayedFeature feature) const;
    /// "free-spins 2, lamps 5, ...": every feature in order, zeros included.
    std::string describe() const;
    /// Back to zero (a test that plays several runs in one process).
    void reset();

private:
    friend class SingletonTemplate<PlayCounters>;
    PlayCounters() = default;

    std::array<int32_t, kFeatureCount> counts{};
    std::set<int> levelsSeen;
};
