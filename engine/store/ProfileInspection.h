// What a file is, told by reading it only: a profile of this game (carrying its mark, or
// from before the mark and holding the game's keys), another application's database, or a
// damaged file. The verdict is reached before anything is written, so the file a verdict
// refuses or sets aside is exactly the file that was found.
#pragma once

#include <string>
#include <vector>

struct sqlite3;

namespace eng::sqlitestore {

/// The mark in a profile's header ("SORV").
inline constexpr int kApplicationId = 0x534F5256;

/// Why a profile the system will not let the game write is refused.
inline constexpr const char* kReadOnlyReason = "the file is read-only, so the player's progress could not be kept";

enum class Verdict {
    Ready,   ///< a profile of this game (perhaps new and empty)
    Damaged, ///< SQLite reads the file as damaged, or it is not a database at all
    Refused, ///< anything else that must not be used: the reason says why
};

struct Inspection {
    Verdict verdict = Verdict::Refused;
    std::string reason;      ///< why it is not Ready
    bool beforeMark = false; ///< a profile from before the mark (it has none yet)
};

/// Reads the mark, the tables and (for an unmarked file) the settings' keys through `db`,
/// then runs SQLite's quick integrity check over a file that is ours. `signatureKeys`: the
/// keys every profile of the game holds; an unmarked file that lacks one of them is refused.
Inspection inspect(sqlite3* db, const std::vector<std::string>& signatureKeys);

/// True when the last error on `db` means the file is damaged or not a database.
bool lastErrorIsDamage(sqlite3* db);
/// True when the last error on `db` comes from a disk without room.
bool lastErrorIsDiskFull(sqlite3* db);

} // namespace eng::sqlitestore
