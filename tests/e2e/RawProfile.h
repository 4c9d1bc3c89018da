// What a profile file holds, read with SQLite and a JSON parser directly, not with the
// game's own store and journal code: the balances, the coin meters, whether the first-run
// install landed, and the journal's spin and feature records. A crashed file is read
// through a copy (snapshotProfile), so that nothing opened on it folds its write-ahead log
// in before the game starts on it again.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace e2e {

/// A spin record as the file holds it.
struct RawSpin {
    long long id = 0;
    double bet = 0.0;
    int gems = 0;       ///< what its boost cost
    bool freeSpin = false;
    long long holder = 0;
    double unpaid = 0.0; ///< coins of the decided steps not credited yet
    double won = 0.0;    ///< coins of all its decided steps
    bool refunded = false;
    int steps = 0;
};

/// What the profile file holds.
struct RawProfile {
    bool installed = false; ///< the first-run defaults landed (their mark is there)
    double coins = 0.0;
    double gems = 0.0;
    /// the lifetime coin meters by name ("staked", "won", "refunds" ...), as stored
    std::map<std::string, double> meters;
    std::vector<RawSpin> openSpins;
    std::vector<RawSpin> closedSpins; ///< the journal's settled spins, oldest first
    /// held coins of the open feature records, by id
    std::map<long long, double> openHeld;
    std::map<long long, double> closedHeld;
    /// the numbers in the state of each feature record, by id and name
    std::map<long long, std::map<std::string, double>> openState;
    std::map<long long, std::map<std::string, double>> closedState;
    /// the kind of every feature record ("double-up", "free-spins" ...), by id
    std::map<long long, std::string> featureKind;
};

/// Reads `path` read-only; a file that cannot be opened is a test failure and reads as empty.
RawProfile readProfile(const std::string& path);

/// Copies the profile at `path` with its write-ahead log, as they are, into `folder` and
/// returns the copy's path; "" when there is no profile at `path`.
std::string snapshotProfile(const std::string& path, const std::string& folder);

/// SQLite's own check of the whole file, opened read-only: "ok", or what it found. Give it
/// a copy of a crashed file (snapshotProfile).
std::string integrityOf(const std::string& path);

} // namespace e2e
