// Which files the SQLite store takes as a profile. A profile carries the game's mark
// (SQLite's application id); a profile written before the mark existed is recognised by its
// tables and gets the mark. Any other database is refused untouched, and so is a file that
// cannot be written. A file SQLite finds damaged is set aside beside itself, never deleted.
#pragma once

#include <string>

struct sqlite3;

namespace eng::sqlitestore {

/// The mark in a profile's header ("SORV").
inline constexpr int kApplicationId = 0x534F5256;

enum class Verdict {
    Ready,   ///< a profile of this game (perhaps new and empty), set up and writable
    Damaged, ///< SQLite reads the file as damaged, or it is not a database at all
    Refused, ///< anything else that must not be used: the reason says why
};

struct OpenedProfile {
    sqlite3* db = nullptr; ///< owned by the caller, who closes it whatever the verdict
    Verdict verdict = Verdict::Refused;
    std::string reason; ///< why it is not Ready
};

/// Opens `path` (an empty profile is created when nothing is there), checks that it is a
/// profile of this game and takes writes, and sets it up: write-ahead log, the tables, the
/// mark. Nothing is written to a file that is not Ready.
OpenedProfile openProfile(const std::string& path);

/// True when the last error on `db` means the file is damaged or not a database.
bool lastErrorIsDamage(sqlite3* db);

/// Renames a damaged `path` and its "-wal" and "-shm" files to one unused name beside it,
/// all together or not at all. The new name of the file, or empty with the reason in
/// `whyNot` (nothing is left half moved).
std::string setAside(const std::string& path, std::string& whyNot);

} // namespace eng::sqlitestore
