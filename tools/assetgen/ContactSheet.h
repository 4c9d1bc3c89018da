// ContactSheet: one PNG showing every picture of an asset folder as a labelled thumbnail, on a
// checkerboard so transparency shows, for reviewing the artwork at a glance.
#pragma once

#include "Asset.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

/// Writes the sheet of the manifest's pictures (PNG, JPEG, character maps) found in dir whose
/// path starts with `prefix`; false (with a message) when nothing could be written.
bool writeContactSheet(const std::vector<Asset>& assets, const std::filesystem::path& dir,
                       const std::filesystem::path& file, const std::string& prefix = "");

}  // namespace assetgen
