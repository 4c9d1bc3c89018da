// The desktop host's store catalogue: what each row of the coin store and of the gem store
// sells and what it costs. The game sends only the chosen row ("iap_buy_coins" / "iap_buy_gems"
// with its index); the host alone knows the products, as a phone's host does. The store
// pictures that tools/assetgen draws print the same rows, from this table.
#pragma once

#include <array>

namespace StoreCatalogue {

inline constexpr int kRows = 6;

/// Coins credited for each coin-store row, top (row 0) to bottom.
inline constexpr std::array<int, kRows> kCoins = {2000000, 800000, 300000, 120000, 50000, 20000};
/// Gems credited for each gem-store row.
inline constexpr std::array<int, kRows> kGems = {500, 200, 80, 35, 15, 6};
/// The price shown on each row of either store.
inline constexpr std::array<const char*, kRows> kPrices = {"$99.99", "$49.99", "$19.99", "$9.99", "$4.99", "$1.99"};

} // namespace StoreCatalogue
