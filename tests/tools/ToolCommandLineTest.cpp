// flowtool and assetgen as a user runs them: --help on stdout with status 0, a wrong command
// line names the program, the option and the reason with status 2, and work that fails (a
// file it cannot read or write, a folder that is not there, tables that are missing) says
// what failed once, with status 1.
#include "CommandRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One row of a table: what to type after the program's name, and how the program must answer.
struct Case {
    // Pasted into the command unquoted, so a row can hold several arguments or even a redirection,
    // as the /dev/full one does.
    std::string arguments;
    int status;
    std::string message; ///< a line, or the start of one, the program prints
};

/// The command line that starts a built tool (with its arguments, if any): behind the
/// emulator in a cross build.
std::string tool(const char* name)
{
    // The launcher is joined on without a separator, so one that is not empty has to bring its own
    // trailing space. As the name comes last, it may carry arguments, as in "flowtool check
    // --help".
    return TOOL_LAUNCHER + std::string(SLOTS_BIN_DIR) + "/" + name;
}

int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    // Moves on by one character, so overlapping matches count too: "aa" is found twice in "aaa".
    // The part must not be empty, since an empty string matches at every position.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

void expectCases(const char* program, const std::vector<Case>& cases)
{
    for (const Case& expected : cases) {
        const CommandRun run = runCommand(tool(program) + " " + expected.arguments);
        EXPECT_EQ(run.status, expected.status) << program << " " << expected.arguments << " said:\n" << run.output;
        // Exactly one: zero means the reason was not given, two that it was reported twice.
        // Because of this a row's message has to be specific enough not to turn up elsewhere in
        // the output.
        EXPECT_EQ(countOf(run.output, expected.message), 1) << program << " " << expected.arguments << " said:\n" << run.output;
        // Only a wrong command line must point the user to --help; for failed work, status 1, the
        // hint is not checked.
        if (expected.status == 2) {
            EXPECT_NE(run.output.find("--help' for the options."), std::string::npos) << expected.arguments;
        }
    }
}

std::string fixture(const char* name)
{
    return std::string(SLOTS_SOURCE_DIR) + "/tests/flow/fixtures/" + name;
}

TEST(ToolCommandLine, HelpGoesToStandardOutputWithStatusZero)
{
    const std::pair<const char*, const char*> cases[] = {
        {"flowtool --help", "Usage: flowtool [OPTIONS] [SUBCOMMAND]"},
        {"flowtool check --help", "Usage: flowtool check [OPTIONS] FILE..."},
        {"flowtool svg --help", "Usage: flowtool svg [OPTIONS] FILE OUT"},
        {"assetgen --help", "Usage: assetgen [OPTIONS]"},
    };
    // The usage text is searched for, not compared with the whole output, so descriptions and
    // option lists can change without breaking this test.
    for (const auto& [command, usage] : cases) {
        const CommandRun run = runCommand(tool(command), false);
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_NE(run.output.find(usage), std::string::npos) << command << " said:\n" << run.output;
    }
}

TEST(ToolCommandLine, FlowtoolRefusesBadCommandLinesAndReportsFailures)
{
    // A new, empty folder, so missing.flow and no/such cannot exist by accident. It has to live
    // until the last row has run.
    TempDir dir;
    // The prefix shows who refused: "flowtool:" for the program itself, "flowtool check:" for a
    // subcommand. "lint" is unknown, so it and its file are both left over, hence the plural
    // "arguments"; "dot" takes one file, so only the second is left over. /dev/full opens normally
    // but fails each write, which reaches the error path for output that cannot be written.
    expectCases("flowtool", {
        {"", 2, "flowtool: give a command: check, dot or svg"},
        {"check", 2, "flowtool check: FILE is required"},
        {"lint " + fixture("good.flow"), 2, "flowtool: The following arguments were not expected:"},
        {"check --strict " + fixture("good.flow"), 2, "flowtool check: The following argument was not expected: --strict"},
        {"dot " + fixture("good.flow") + " " + fixture("bad.flow"), 2, "flowtool dot: The following argument was not expected:"},
        {"svg " + fixture("good.flow"), 2, "flowtool svg: OUT is required"},
        {"check " + fixture("good.flow") + " " + dir.file("missing.flow"), 1, "flowtool: " + dir.file("missing.flow") + ": cannot read the file"},
        {"dot " + dir.file("missing.flow"), 1, "flowtool: " + dir.file("missing.flow") + ": cannot read the file"},
        {"svg " + fixture("good.flow") + " " + dir.file("no/such/graph.svg"), 1, "flowtool: cannot write " + dir.file("no/such/graph.svg")},
        {"dot " + fixture("good.flow") + " > /dev/full", 1, "flowtool: cannot write the output"},
    });
}

TEST(ToolCommandLine, AssetgenRefusesBadCommandLinesAndReportsFailures)
{
    TempDir dir;
    // Tables for every level but the third's pay table.
    const std::filesystem::path source = std::string(SLOTS_SOURCE_DIR) + "/assets";
    // Made first because the recursive copy creates only the last folder of its target, not the
    // parents.
    std::filesystem::create_directories(dir.file("tables"));
    std::filesystem::copy(source / "theme", dir.file("tables/theme"), std::filesystem::copy_options::recursive);
    for (const char* table : {"LineConfig25.csv", "LineConfig50.csv"}) std::filesystem::copy_file(source / table, dir.file("tables") + "/" + table);
    // Taken out after the full copy, so this is the one table lacking and the message can be
    // checked down to its path.
    std::filesystem::remove(dir.file("tables/theme/3/RewardConfig.csv"));

    // The status depends on when the fault is found. A --tables folder that does not exist is
    // refused with the command line, status 2, while one that exists but lacks a table fails in
    // the work, status 1, as does a --check folder that is not there. For --jobs, 0 lies just
    // below the allowed range and -3 shows that a negative number is read as the option's value.
    expectCases("assetgen", {
        {"", 2, "assetgen: give one of --list, --check DIR, --out DIR or --contact-sheet FILE.png DIR"},
        {"--list --out " + dir.path(), 2, "assetgen: give one of --list"},
        {"--out " + dir.path() + " --jobs 0", 2, "assetgen: --jobs: takes a whole number from 1 to 1024, not '0'"},
        {"--out " + dir.path() + " --jobs -3", 2, "assetgen: --jobs: takes a whole number from 1 to 1024, not '-3'"},
        {"--list --jobs 4", 2, "assetgen: --jobs requires --out"},
        {"--list --only main/", 2, "assetgen: --only requires --contact-sheet"},
        {"--list stray", 2, "assetgen: The following argument was not expected: stray"},
        {"--contact-sheet " + dir.file("sheet.png"), 2, "assetgen: --contact-sheet: 2 required FILE.png DIR missing"},
        {"--list --tables " + dir.file("none"), 2, "assetgen: --tables: Directory does not exist: " + dir.file("none")},
        {"--list --tables " + dir.file("tables"), 1,
         "assetgen: --tables " + dir.file("tables") + " lacks level tables: " + dir.file("tables") + "/theme/3/RewardConfig.csv"},
        {"--check " + dir.file("none"), 1, "assetgen: --check: there is no folder " + dir.file("none")},
        {"--contact-sheet " + dir.file("no/such/sheet.png") + " " + std::string(SLOTS_ASSET_DIR), 1,
         "assetgen: cannot write " + dir.file("no/such/sheet.png") + ": there is no folder " + dir.file("no/such")},
    });
}

} // namespace
