// assetgen command line: --list, --check DIR, --out DIR [--tables SRC],
// --contact-sheet FILE.png DIR.
#include "ContactSheet.h"
#include "Generator.h"
#include "Tables.h"

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// Reads the arguments into one mode with its paths, then loads the tables and builds a single
// manifest that each mode works from, so listing, checking and generating agree on the files. The
// modes are tried in turn and return on their own; what is left at the end is --out. The exit
// status is 0 for success, 1 for missing files or failed output, and 2 for wrong usage.
int usage() {
  std::fprintf(stderr,
               "usage: assetgen --list [--tables SRC]\n"
               "       assetgen --check DIR [--tables SRC]\n"
               "       assetgen --out DIR [--tables SRC] [--jobs N]\n"
               "       assetgen --contact-sheet FILE.png DIR [--only PREFIX] [--tables SRC]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode, target, sheetDir, only;
  std::string tablesDir = SLOTS_ASSETS_SOURCE_DIR;
  // The standard library may return 0 here when the count is unknown; --jobs replaces the value.
  unsigned jobs = std::thread::hardware_concurrency();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that lacks its value matches no branch and ends in usage(), so argv is not read
    // past its end.
    const bool hasValue = i + 1 < argc;
    if (arg == "--list") {
      mode = arg;
    } else if ((arg == "--check" || arg == "--out") && hasValue) {
      // A later mode option replaces an earlier one.
      mode = arg;
      target = argv[++i];
    } else if (arg == "--contact-sheet" && i + 2 < argc) {
      mode = arg;
      target = argv[++i];
      sheetDir = argv[++i];
    } else if (arg == "--tables" && hasValue) {
      tablesDir = argv[++i];
    } else if (arg == "--only" && hasValue) {
      only = argv[++i];
    } else if (arg == "--jobs" && hasValue) {
      // atoi gives 0 for text that is no number, so "abc", "0" and "-3" all become 1. The floor
      // comes before the cast because a negative number would turn into a huge unsigned one.
      jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    } else {
      return usage();
    }
  }
  if (mode.empty()) return usage();

  const assetgen::Tables tables = assetgen::loadTables(tablesDir);
  const std::vector<assetgen::Asset> manifest = assetgen::buildManifest(tables);

  if (mode == "--list") {
    for (const auto& a : manifest) {
      std::printf("%s\t%s\t%dx%d\n", a.path.c_str(), assetgen::kindName(a.kind), a.width,
                  a.height);
    }
    return 0;
  }
  if (mode == "--check") {
    const auto missing = assetgen::missingFiles(manifest, target);
    for (const auto& path : missing) std::printf("missing %s\n", path.c_str());
    return missing.empty() ? 0 : 1;
  }
  if (mode == "--contact-sheet") return assetgen::writeContactSheet(manifest, sheetDir, target, only) ? 0 : 1;

  // The other modes have returned by now, so only --out reports absent tables, on stderr, and then
  // carries on.
  for (const auto& file : tables.missing) {
    std::fprintf(stderr, "assetgen: %s not found, using built-in defaults\n", file.c_str());
  }
  const auto start = std::chrono::steady_clock::now();
  const int failures = assetgen::generateAll(manifest, target, jobs);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("assetgen: %zu files in %.2f s on %u threads, %d failed\n", manifest.size(),
              seconds, jobs, failures);
  return failures == 0 ? 0 : 1;
}
