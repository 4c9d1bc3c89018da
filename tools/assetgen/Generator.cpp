// Generator: a work queue over the manifest, biggest jobs (sounds, backgrounds) first.
#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

namespace assetgen {
namespace {

// Writes a list of assets to disk with several threads. generateAll sorts pointers by the rough
// weight from cost, creates the folders, then lets workers claim indices from one shared counter
// until none are left. A write that throws a standard exception is logged and counted while the
// rest go on. missingFiles is an independent check of a folder and writes nothing.
int cost(const Asset& a) {
  if (a.kind == AssetKind::Mp3) return 3;
  if (a.kind == AssetKind::Fnt || a.kind == AssetKind::Sheet) return 2;
  return a.width * a.height > 200000 ? 2 : 1;
}

}  // namespace

int generateAll(const std::vector<Asset>& assets, const std::filesystem::path& outDir,
                unsigned threads) {
  std::vector<const Asset*> order;
  for (const Asset& a : assets) order.push_back(&a);
  // Heavy jobs start early so that a long one is not left running alone at the end; ties keep
  // their manifest order.
  std::stable_sort(order.begin(), order.end(),
                   [](const Asset* x, const Asset* y) { return cost(*x) > cost(*y); });

  // Folders first, on one thread, so workers never race to create the same one.
  for (const Asset* a : order) std::filesystem::create_directories((outDir / a->path).parent_path());

  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  std::mutex logMutex;
  auto worker = [&] {
    // The atomic increment gives each index to one worker, so no file is written twice.
    for (size_t i = next++; i < order.size(); i = next++) {
      const Asset& a = *order[i];
      try {
        a.write(outDir / a.path);
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(logMutex);
        std::fprintf(stderr, "assetgen: %s: %s\n", a.path.c_str(), e.what());
        ++failures;
      }
    }
  };
  std::vector<std::thread> pool;
  // A thread count of zero still starts one worker.
  for (unsigned t = 0; t < std::max(1u, threads); ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  return failures;
}

std::vector<std::string> missingFiles(const std::vector<Asset>& assets,
                                      const std::filesystem::path& dir) {
  std::vector<std::string> missing;
  for (const Asset& a : assets) {
    if (!std::filesystem::is_regular_file(dir / a.path)) missing.push_back(a.path);
  }
  return missing;
}

}  // namespace assetgen
