// Generator: runs the manifest's writers on a pool of threads and checks an asset folder.
#pragma once

#include "Asset.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

/// Writes every asset below outDir with `threads` workers; returns the number of failures
/// (each is reported on stderr with its path).
int generateAll(const std::vector<Asset>& assets, const std::filesystem::path& outDir,
                unsigned threads);

/// The manifest paths that do not exist below dir.
std::vector<std::string> missingFiles(const std::vector<Asset>& assets,
                                      const std::filesystem::path& dir);

}  // namespace assetgen
