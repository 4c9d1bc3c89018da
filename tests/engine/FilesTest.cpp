/*
 * Checks how FileUtils finds files through an ordered list of search folders and how it counts
 * failed lookups. Each test works on real files in two temporary folders, with shared.txt in both
 * so that order matters. FileUtils is one shared instance, so SetUp saves its search paths and
 * TearDown puts them back, clearing the misses on both sides.
 */
#include "engine/files/FileUtils.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using eng::FileUtils;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(first.path() + "/theme/2");
        // The unnamed stream closes at the end of the statement, so the text is on disk before any
        // lookup.
        std::ofstream(first.file("theme/2/LevelConfig.csv")) << "a,b\r\n";
        std::ofstream(second.file("shared.txt")) << "second";
        std::ofstream(first.file("shared.txt")) << "first";
        saved = files.searchPaths();
        files.setSearchPaths({first.path(), second.path()});
        files.resetMisses();
    }
    void TearDown() override
    {
        files.setSearchPaths(saved);
        files.resetMisses();
    }

    TempDir first;
    TempDir second;
    FileUtils& files = FileUtils::instance();
    std::vector<std::string> saved;
};

TEST_F(FilesTest, SearchPathsAreTriedInOrder)
{
    std::string text;
    ASSERT_TRUE(files.readFile("shared.txt", text));
    EXPECT_EQ(text, "first");
    EXPECT_EQ(files.fullPathForFilename("theme/2/LevelConfig.csv"), first.file("theme/2/LevelConfig.csv"));
    ASSERT_TRUE(files.readFile(first.file("shared.txt"), text)); // absolute paths stand as they are
    EXPECT_EQ(files.missCount(), 0);
}

TEST_F(FilesTest, EveryMissIsCountedAndEachNameRecordedOnce)
{
    // Starts non-empty to show that a failed read clears the output string.
    std::string text = "stale";
    EXPECT_FALSE(files.readFile("nope.png", text));
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(files.fullPathForFilename("nope.png"), "");
    EXPECT_EQ(files.fullPathForFilename("theme/2"), ""); // a folder is not a file
    EXPECT_FALSE(files.isFileExist("other.png"));         // asking is not a miss
    // Three misses: the failed read and the two failed path lookups. "nope.png" missed twice but
    // is listed once.
    EXPECT_EQ(files.missCount(), 3);
    EXPECT_EQ(files.missedNames(), (std::vector<std::string>{"nope.png", "theme/2"}));
}

} // namespace
