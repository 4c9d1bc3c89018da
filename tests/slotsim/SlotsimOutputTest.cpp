// What slotsim shows beside its figures: only the rows of what the level plays, in every
// format; the --report and --plot files checked before anything is played; the progress
// line on request.
#include "SimRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// A file that is missing or cannot be opened gives an empty string, not an error, so a page that
// was never written shows up as a failed comparison in the caller.
std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The report rows (csv items of the feature and frequency sections) each shipped level
// has, played with the player's strategy `options`; every other one of them is left out.
struct SLevelRows {
    // Several entries may name the same level, told apart by their options.
    int level;
    // Each entry is "section/item", without the field that ends a key of readCsvReport.
    std::set<std::string> rows;
    // Appended directly to the seed number on the command line, so a value that isn't empty must
    // begin with a space.
    const char* options = "";
};

// Acts as a filter: a csv row that is not listed here is ignored by the comparison. A new feature
// or frequency row has to be added here before its presence on the wrong level can fail the test.
const std::set<std::string> kAllRows = {
    "feature/base_game",      "feature/free_spins",        "feature/wheel",
    "feature/dig",            "feature/ball_game",         "feature/fight",
    "frequency/big_wins",     "frequency/five_of_a_kind",  "frequency/bonus_triggers",
    "frequency/amazing_triggers", "frequency/sword_pieces", "frequency/fragments",
    "frequency/free_spins_played", "feature/extra_balls", "feature/double_up",
};

// Level 2 with --extra-balls expects the same set as level 2 without it: there is no ball game to
// buy balls for, so the option must add no row.
const SLevelRows kLevelRows[] = {
    {1, {"feature/base_game", "feature/free_spins", "feature/ball_game", "frequency/big_wins", "frequency/five_of_a_kind",
         "frequency/bonus_triggers", "frequency/amazing_triggers", "frequency/free_spins_played"}},
    {2, {"feature/base_game", "feature/free_spins", "feature/wheel", "frequency/big_wins", "frequency/five_of_a_kind",
         "frequency/sword_pieces", "frequency/free_spins_played"}},
    {3, {"feature/base_game", "feature/free_spins", "feature/dig", "frequency/big_wins", "frequency/five_of_a_kind",
         "frequency/fragments", "frequency/free_spins_played"}},
    {4, {"feature/base_game", "feature/fight", "frequency/big_wins"}},
    {5, {"feature/base_game", "feature/free_spins", "feature/ball_game", "frequency/big_wins", "frequency/five_of_a_kind",
         "frequency/bonus_triggers", "frequency/free_spins_played"}},
    // What the player buys or gambles adds its rows, where the level has the feature.
    {5, {"feature/base_game", "feature/free_spins", "feature/ball_game", "feature/extra_balls", "feature/double_up",
         "frequency/big_wins", "frequency/five_of_a_kind", "frequency/bonus_triggers", "frequency/free_spins_played"},
     " --extra-balls --double-up take"},
    {2, {"feature/base_game", "feature/free_spins", "feature/wheel", "frequency/big_wins", "frequency/five_of_a_kind",
         "frequency/sword_pieces", "frequency/free_spins_played"},
     " --extra-balls"},
    {4, {"feature/base_game", "feature/fight", "feature/double_up", "frequency/big_wins"}, " --double-up 4"},
};

} // namespace

TEST(SlotsimReportRows, EachLevelShowsTheRowsOfWhatItPlaysOnly)
{
    for (const SLevelRows& expected : kLevelRows) {
        // The fixed seed and spin count make every format below report on the same play, so one
        // expected set serves them all.
        const std::string level =
            "--level " + std::to_string(expected.level) + " --spins 2000 --seed 3" + expected.options;
        const SimRun csv = runSlotsim(level + " --format csv");
        ASSERT_EQ(csv.status, 0) << csv.err;
        std::set<std::string> rows;
        for (const auto& [key, value] : readCsvReport(csv.out)) {
            // Cutting at the last slash drops the field: "feature/wheel/landed" and
            // "feature/wheel/coins" both become "feature/wheel", which the set keeps once.
            const std::string row = key.substr(0, key.rfind('/'));
            if (kAllRows.count(row) != 0) rows.insert(row);
        }
        // Comparing whole sets catches a row too many as well as a row too few.
        EXPECT_EQ(rows, expected.rows) << "level " << expected.level << expected.options;

        // The same rows in the other formats, by the labels and keys they print.
        const SimRun text = runSlotsim(level + " --format text");
        const SimRun json = runSlotsim(level + " --format json");
        TempDir dir;
        const std::string page = dir.file("report.html");
        // A failed ASSERT leaves the whole test, so the entries after this one are not checked
        // either.
        ASSERT_EQ(runSlotsim(level + " --report " + page).status, 0);
        const std::string html = fileText(page);
        // Ten of the fifteen rows are looked up by label; base_game, free_spins, big_wins,
        // bonus_triggers and fragments are compared in the csv only.
        const std::pair<const char*, const char*> shown[] = {
            {"feature/wheel", "prize wheel"},     {"feature/dig", "treasure dig"},
            {"feature/ball_game", "ball game"},   {"feature/fight", "fight pool"},
            {"frequency/five_of_a_kind", "five of a kind"}, {"frequency/amazing_triggers", "amazing mode"},
            {"frequency/sword_pieces", "sword pieces"},     {"frequency/free_spins_played", "free spins played"},
            {"feature/extra_balls", "extra balls"},         {"feature/double_up", "double-up"},
        };
        for (const auto& [row, label] : shown) {
            // Decides the direction of the three checks below: the label must be found when the
            // level has the row and must be absent when it doesn't.
            const bool has = expected.rows.count(row) != 0;
            const std::string item(row);
            // "feature/wheel" becomes "wheel" with its quotes, so the search matches a whole json
            // string and not part of a longer one.
            const std::string key = "\"" + item.substr(item.find('/') + 1) + "\"";
            // The search covers the entire output, so a label that also appeared in a heading or
            // note would fail the levels without that row.
            EXPECT_EQ(text.out.find(label) != std::string::npos, has) << "level " << expected.level << ": " << label;
            EXPECT_EQ(html.find(label) != std::string::npos, has) << "level " << expected.level << ": " << label;
            EXPECT_EQ(json.out.find(key) != std::string::npos, has) << "level " << expected.level << ": " << key;
        }
    }
}

TEST(SlotsimOutputFiles, APathThatCannotBeWrittenIsRefusedBeforeAnythingIsPlayed)
{
    TempDir dir;
    // Refused before the run, nothing reaches stdout: no report, no speed line.
    const std::string play = "--level 3 --spins 100 --tables " + fixture("steady");
    const std::string missing = dir.file("no/such/folder/page.html");
    // The messages end in the system's own error texts, one for a missing parent folder and one
    // for a directory given as a file. The last case pairs a plot that can be written with a
    // report that cannot, to see what becomes of the plot.
    const std::pair<std::string, std::string> cases[] = {
        {" --report " + missing, "slotsim: cannot write the report " + missing + ": No such file or directory"},
        {" --plot " + dir.path(), "slotsim: cannot write the plot " + dir.path() + ": Is a directory"},
        {" --plot " + dir.file("fine.svg") + " --report " + dir.path(),
         "slotsim: cannot write the report " + dir.path() + ": Is a directory"},
    };
    for (const auto& [option, message] : cases) {
        const SimRun run = runSlotsim(play + option);
        EXPECT_EQ(run.status, 1) << option;
        EXPECT_NE(run.err.find(message), std::string::npos) << option << " said:\n" << run.err;
        EXPECT_TRUE(run.out.empty()) << option;
        EXPECT_EQ(run.err.find("speed"), std::string::npos) << option;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("fine.svg"))) << "a file opened for a run that never played is removed";
}

TEST(SlotsimOutputFiles, AnEarlierReportStaysUntilTheRunHasItsOwn)
{
    TempDir dir;
    const std::string page = dir.file("page.html");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // slotsim starts.
    std::ofstream(page) << "the last report";
    // Broken tables: nothing is played, so nothing replaces the page.
    const SimRun refused = runSlotsim("--level 3 --spins 100 --tables " + fixture("broken") + " --report " + page);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(fileText(page), "the last report");
    const SimRun played = runSlotsim("--level 3 --spins 100 --tables " + fixture("steady") + " --report " + page);
    ASSERT_EQ(played.status, 0) << played.err;
    const std::string html = fileText(page);
    // rfind with position 0 can match only at the very start, so this tests how the page begins.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(html.find("the last report"), std::string::npos) << "the new page replaces the old one wholly";
}

TEST(SlotsimProgress, ALineOnRequestWhenStderrIsNoTerminal)
{
    // Four blocks of 10000 spins, so the run with three workers below cannot share them out
    // evenly.
    const std::string run = "--level 3 --spins 40000 --block-spins 10000 --tables " + fixture("steady");
    // runSlotsim sends stderr to a file, so slotsim never sees a terminal here and this run shows
    // its default.
    const SimRun quiet = runSlotsim(run);
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err.find("spins 40000 / 40000"), std::string::npos) << "not asked for, not a terminal:\n" << quiet.err;
    for (const char* jobs : {" --jobs 1", " --jobs 3"}) {
        const SimRun shown = runSlotsim(run + " --progress" + jobs);
        ASSERT_EQ(shown.status, 0) << shown.err;
        EXPECT_NE(shown.err.find("spins 40000 / 40000 (100 %), "), std::string::npos) << jobs << ":\n" << shown.err;
        EXPECT_NE(shown.err.find(" spins/s, "), std::string::npos) << jobs << ":\n" << shown.err;
        EXPECT_EQ(shown.err.find('\r'), std::string::npos) << "lines, not a line drawn over itself";
        // Compared byte for byte with the run without --progress, so a progress line on stdout, or
        // a figure that varied with the number of jobs, would fail here.
        EXPECT_EQ(shown.out, quiet.out) << "the report does not change";
    }
}
