// A profile file read into memory: every readable value and journal record. The SQLite store
// keeps one as its cache and writes its changes through; a report that only reads a profile
// gets one whose changes stay in memory.
#pragma once

#include "engine/store/MemorySettingsStore.h"

#include <string>

struct sqlite3;

namespace eng {

class LoadedProfile : public MemorySettingsStore {
public:
    enum class LoadResult { Ready, Damaged, Failed };

    /// Loads every readable row and record of `db` (the file `path`); rows it cannot read are
    /// logged and skipped. Damaged: SQLite reports damage while reading; Failed: another
    /// error, in `whyNot`.
    LoadResult load(sqlite3* db, const std::string& path, std::string& whyNot);
};

} // namespace eng
