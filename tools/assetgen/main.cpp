// assetgen command line, with the project's command-line conventions (tools/cli): exactly
// one of --list, --check DIR, --out DIR [--jobs N], --contact-sheet FILE.png DIR
// [--only PREFIX]; each reads the level tables of --tables SRC (default: the source tree's
// assets/), which must all be there. A file or folder it cannot write ends the run with a
// message and status 1.
#include "CommandLine.h"
#include "ContactSheet.h"
#include "Generator.h"
#include "Tables.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// Runs one of four jobs on the manifest of generated files: print it, compare it with a folder,
// draw a contact sheet from a folder, or write every file. main fills an Options from the
// arguments, insists on a single mode, loads the level tables and builds the manifest from them,
// then returns the chosen function's result as the exit status. The tables are checked before the
// manifest is built, so no mode works from defaults that stand in for a missing level table.
constexpr const char* kProgram = "assetgen";

// CLI11 writes into these fields through references bound in main, so the object has to outlive
// the parse. An option that is not given leaves its initial value here.
struct Options {
  bool list = false;
  std::string checkDir;
  std::string outDir;
  std::pair<std::string, std::string> contactSheet;  // the sheet file, the folder it shows
  std::string only;
  std::string tablesDir = SLOTS_ASSETS_SOURCE_DIR;
  // hardware_concurrency may return 0 when the count is unknown; the maximum keeps at least one
  // worker.
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
};

// Fields are separated by tabs, and the words field is left out when empty, so a line has three or
// four fields.
int list(const std::vector<assetgen::Asset>& manifest) {
  for (const auto& a : manifest) {
    std::printf("%s\t%s\t%dx%d", a.path.c_str(), assetgen::kindName(a.kind), a.width, a.height);
    if (!a.words.empty()) std::printf("\t%s", a.words.c_str());
    std::printf("\n");
  }
  // Output is buffered, so a write error such as a full disk may show only at the flush. Testing
  // both the flush and the stream's error flag keeps a truncated list from ending with status 0.
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? cli::kExitOk
                                                         : cli::fail(kProgram, "cannot write the list");
}

// The missing paths go to stdout, one to a line, and a single one is enough for status 1. A folder
// that does not exist is reported once instead of as a long list of missing files.
int check(const std::vector<assetgen::Asset>& manifest, const std::string& dir) {
  std::error_code ignored;
  if (!std::filesystem::is_directory(dir, ignored)) {
    return cli::fail(kProgram, "--check: there is no folder " + dir);
  }
  const auto missing = assetgen::missingFiles(manifest, dir);
  for (const auto& path : missing) std::printf("missing %s\n", path.c_str());
  return missing.empty() ? cli::kExitOk : cli::kExitFailure;
}

int contactSheet(const std::vector<assetgen::Asset>& manifest, const Options& options) {
  const std::filesystem::path file = options.contactSheet.first;
  const std::filesystem::path folder = file.parent_path();
  std::error_code ignored;
  // Said before the sheet is drawn, which takes a while.
  if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
    return cli::fail(kProgram, "cannot write " + file.string() + ": there is no folder " + folder.string());
  }
  const bool written = assetgen::writeContactSheet(manifest, options.contactSheet.second, file, options.only);
  return written ? cli::kExitOk : cli::kExitFailure;
}

// The summary is printed whether or not files failed; one failure is enough for status 1. The
// steady clock keeps the measured time independent of changes to the system time.
int generate(const std::vector<assetgen::Asset>& manifest, const Options& options) {
  const auto start = std::chrono::steady_clock::now();
  const int failures = assetgen::generateAll(manifest, options.outDir, options.jobs);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("assetgen: %zu files in %.2f s on %u threads, %d failed\n", manifest.size(), seconds, options.jobs,
              failures);
  return failures == 0 ? cli::kExitOk : cli::kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app("Draws every picture, font, sprite sheet, particle file and sound of the game.", kProgram);
  CLI::Option* listMode = app.add_flag("--list", options.list, "List the manifest: path, kind, size and words of every file");
  CLI::Option* checkMode =
      app.add_option("--check", options.checkDir, "List the manifest's files missing below DIR")->type_name("DIR");
  CLI::Option* outMode = app.add_option("--out", options.outDir, "Write every file below DIR")->type_name("DIR");
  CLI::Option* sheetMode =
      app.add_option("--contact-sheet", options.contactSheet, "Draw the pictures found below DIR into one PNG")
          ->type_name("FILE.png DIR");
  app.add_option("--only", options.only, "With --contact-sheet: only paths starting with PREFIX")
      ->type_name("PREFIX")
      ->needs(sheetMode);
  // The folder check runs on a value given on the command line, not on the default; a default
  // folder that is absent shows up later as missing level tables.
  app.add_option("--tables", options.tablesDir, "The folder of the level tables (default: the source tree's assets)")
      ->type_name("SRC")
      ->check(CLI::ExistingDirectory.description(""));
  app.add_option("--jobs", options.jobs, "With --out: worker threads, 1 to 1024 (default: every core)")
      ->type_name("N")
      ->check(cli::wholeIn(1, 1024))
      ->needs(outMode);
  // A status here means that --help was printed or a usage error already reported, so nothing more
  // is said.
  if (std::optional<int> status = cli::parse(app, argc, argv)) return *status;
  int modes = 0;
  // Counts modes, not occurrences: --out A --out B is one mode, whereas --list with --check DIR
  // makes two. No mode at all is refused by the same test.
  for (const CLI::Option* mode : {listMode, checkMode, outMode, sheetMode}) modes += mode->count() > 0 ? 1 : 0;
  if (modes != 1) {
    return cli::usageError(kProgram, "give one of --list, --check DIR, --out DIR or --contact-sheet FILE.png DIR");
  }

  const assetgen::Tables tables = assetgen::loadTables(options.tablesDir);
  if (!tables.missing.empty()) {
    std::string names;
    // Gathers all the names first, so that one run tells the user every level table to supply.
    for (const auto& file : tables.missing) names += (names.empty() ? "" : ", ") + file;
    return cli::fail(kProgram, "--tables " + options.tablesDir + " lacks level tables: " + names);
  }
  try {
    const std::vector<assetgen::Asset> manifest = assetgen::buildManifest(tables);
    if (options.list) return list(manifest);
    if (checkMode->count() > 0) return check(manifest, options.checkDir);
    if (sheetMode->count() > 0) return contactSheet(manifest, options);
    return generate(manifest, options);
  } catch (const std::exception& failure) {
    // A folder that cannot be created, a file that cannot be written.
    return cli::fail(kProgram, failure.what());
  }
}
