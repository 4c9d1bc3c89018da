// What a profile file holds, read with SQLite and a JSON parser directly, not with the
// game's own store and journal code: the balance, the coin meters and the journal's records.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace e2e {

/// A spin record as the file holds it.
struct RawSpin {
    long long id = 0;
    double bet = 0.0;
    bool freeSpin = false;
    long long holder = 0;
    double unpaid = 0.0; ///< coins of the decided steps not credited yet
    double won = 0.0;    ///< coins of all its decided steps
    bool refunded = false;
    int steps = 0;
};

/// What the profile file holds.
struct RawProfile {
    double coins = 0.0;
    /// the lifetime coin meters by name ("staked", "won", "refunds" ...), as stored
    std::map<std::string, double> meters;
    std::vector<RawSpin> openSpins;
    std::vector<RawSpin> closedSpins; ///< the journal's settled spins, oldest first
    /// held coins of the open feature records, by id
    std::map<long long, double> openHeld;
    std::map<long long, double> closedHeld;
    /// the numbers in the state of each open feature record, by id and name
    std::map<long long, std::map<std::string, double>> openState;
};

/// Reads `path`; a file that cannot be opened is a test failure and reads as empty.
RawProfile readProfile(const std::string& path);

/// SQLite's own check of the whole file: "ok", or what it found.
std::string integrityOf(const std::string& path);

} // namespace e2e
