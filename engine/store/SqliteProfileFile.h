// Which files the SQLite store takes as a profile, and how it opens them. The game's lock on
// the file comes first; then the file is inspected by reading only (ProfileInspection), so
// that a damaged or foreign file is found before anything is written to it or created beside
// it; only a profile of this game is then set up for writing. A file SQLite finds damaged is
// set aside beside itself, never deleted.
#pragma once

#include "engine/store/ProfileInspection.h"
#include "engine/store/ProfileLock.h"

#include <string>
#include <vector>

struct sqlite3;

namespace eng::sqlitestore {

struct OpenedProfile {
    sqlite3* db = nullptr; ///< set up for writing when Ready (the caller closes it), else null
    ProfileLock lock;      ///< held whenever the file was reached; released after `db` closes
    Verdict verdict = Verdict::Refused;
    std::string reason; ///< why it is not Ready
};

/// Opens `path` for a game (an empty profile is created when nothing is there): takes the
/// lock, inspects the file, and sets a profile up (write-ahead log, the tables, the mark, no
/// automatic checkpoints). A file that is not Ready comes back as it was found, and whatever
/// this open created (the file itself, its log files) is removed again.
OpenedProfile openProfile(const std::string& path, const std::vector<std::string>& signatureKeys);

/// The "file:" URI that opens `path` immutable: read without locks and without its log, so
/// SQLite creates nothing beside it. Only for a file nobody writes meanwhile.
std::string immutableUri(const std::string& path);

/// Renames a damaged `path` and its "-wal", "-shm" and "-journal" files to one unused name
/// beside it, all together or not at all. The new name of the file, or empty with the reason
/// in `whyNot` (nothing is left half moved).
std::string setAside(const std::string& path, std::string& whyNot);

} // namespace eng::sqlitestore
