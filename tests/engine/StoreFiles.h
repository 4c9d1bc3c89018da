// The raw files behind the store tests: their bytes, the names in a folder, SQL run on a file
// as another program would run it, the page a table or index lives on, and a page
// overwritten the way a failing card damages it.
#pragma once

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace storefiles {

inline std::string contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write(const std::string& path, const std::string& contents)
{
    std::ofstream(path, std::ios::binary) << contents;
}

inline std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

/// Runs `sql` on `path` with a plain connection, as another program would.
inline void runSql(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

/// The first column of the first row `sql` gives on `path`, as text ("" when none).
inline std::string queryText(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* select = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr) == SQLITE_OK && sqlite3_step(select) == SQLITE_ROW &&
        sqlite3_column_text(select, 0))
        text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    sqlite3_finalize(select);
    sqlite3_close(db);
    return text;
}

/// Big-endian number of `bytes` bytes at `offset` of the file's header.
inline long headerNumber(const std::string& bytes, size_t offset, size_t width)
{
    long number = 0;
    for (size_t i = 0; i < width; ++i) number = number * 256 + static_cast<unsigned char>(bytes.at(offset + i));
    return number;
}

inline long pageSizeOf(const std::string& bytes)
{
    const long size = headerNumber(bytes, 16, 2);
    return size == 1 ? 65536 : size;
}

/// Overwrites page `page` (1 is the first) of the file at `path` with `fill`, in place.
inline void overwritePage(const std::string& path, long page, char fill)
{
    const std::string bytes = contentsOf(path);
    const long size = pageSizeOf(bytes);
    ASSERT_GE(static_cast<long>(bytes.size()), page * size) << "the file has no page " << page;
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp((page - 1) * size);
    file << std::string(static_cast<size_t>(size), fill);
}

} // namespace storefiles
