// How many free spins a run grants, as FeatureConfig.csv sets them. The flow grants these,
// the free-spin banners show them and the lamps question promises them; assetgen draws the
// banners from the same two cells, so a picture never reads another number than the game
// gives.
#pragma once

#include <cstdint>

namespace FreeSpinGrants {

/// Spins a scatter win grants, and four lamps on a falling level (11 as shipped).
int32_t granted();
/// Spins granted on a falling level with all five lamps lit (16 as shipped).
int32_t allLamps();

} // namespace FreeSpinGrants
