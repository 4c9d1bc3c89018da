// How many free spins a run grants. The flow grants these, the free-spin banners show them
// and the lamps question promises them; assetgen draws the banners from this header too,
// so a picture can never read another number than the game gives.
#pragma once

namespace FreeSpinGrants {

/// Spins a scatter win grants, and four lamps on a falling level.
inline constexpr int kGranted = 11;
/// Spins granted on a falling level with all five lamps lit.
inline constexpr int kAllLamps = 16;

} // namespace FreeSpinGrants
