// FeatureHold: the one way a feature game keeps what the player has won but not yet been
// paid. A feature game (a free-spin run, the fight, a dig, a ball game, the double-up, the
// prize wheel) opens a record in the profile's journal when it starts, rewrites it as its
// value or progress changes — inside the same transaction as the coin change that moved
// the value, if any — and closes it in the transaction that pays the player. A record
// still open at the next start is either resumed by its game when the player returns to
// its level, or paid at once; which, is fixed per kind in one table.
//
// Every record carries the coins it holds (`held`) in one common field, so the journal can
// hand a spin's win to the game that was holding the spin's winnings, without knowing
// that game; everything else a game needs to resume is in its `state`.
#pragma once

#include "data/FeatureState.h"

#include <optional>
#include <string>

namespace eng {
struct StoredRecord;
} // namespace eng

/// What happens at start to a feature record that is still open.
enum class EHoldRecovery {
    ResumeOnVisit, ///< the game picks it up when its level opens again
    PayAtStart,    ///< its held coins are paid at once and the record closed
};

/// A feature game's record as the game sees it.
struct SFeatureHold {
    long long id = 0; ///< 0: no record
    std::string kind;
    int level = 0;
    double held = 0.0; ///< coins the game holds for the player
    FeatureState state;
};

class FeatureHold {
public:
    // The kinds of feature record, one per feature game that holds value.
    static constexpr const char* kFreeSpins = "free-spins";
    static constexpr const char* kFight = "fight";
    static constexpr const char* kDig = "dig";
    static constexpr const char* kBall = "ball";
    static constexpr const char* kDoubleUp = "double-up";
    static constexpr const char* kWheel = "wheel";
    /// Closed records of each kind that stay in the journal for inspection.
    static constexpr int kKeptClosed = 10;

    /// What an open record of `kind` becomes at start; nothing for an unknown kind.
    static std::optional<EHoldRecovery> recoveryOf(const std::string& kind);

    /// Opens a record and returns it with its id. Call inside the transaction that moved
    /// the value in, when there is one.
    static SFeatureHold open(const char* kind, int level, double held, const FeatureState& state);
    /// Rewrites an open record with the hold's current value and state.
    static void save(const SFeatureHold& hold);
    /// Closes the record without paying (a fight lost, a game that held nothing).
    static void close(SFeatureHold& hold);
    /// Pays the held coins into the balance (a feature win, coin source 3) and closes the
    /// record, in one transaction. False when the balance refused the coins (the record
    /// then stays open).
    static bool payOut(SFeatureHold& hold);

    /// The open record of `kind` on `level` (any level when 0), the newest if several.
    static std::optional<SFeatureHold> findOpen(const char* kind, int level = 0);
    /// Adds `coins` to the held value of the open record `id`; false when there is none.
    static bool addHeld(long long id, double coins);

    /// Reads a stored record; false for a record that is not a feature record or is damaged.
    static bool decode(const eng::StoredRecord& record, SFeatureHold& hold);

private:
    static std::string encode(const SFeatureHold& hold);
};
