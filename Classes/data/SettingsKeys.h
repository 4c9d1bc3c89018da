// Every key the game keeps in the settings store. A missing key reads as 0, 0.0 or ""
// unless the reader names another default (noted below).
#pragma once

#include <string>
#include <vector>

namespace SettingsKeys {

inline constexpr const char* kIsFirstGame = "isFirstGame"; ///< int, 1 once the defaults are installed
inline constexpr const char* kCoin = "coin";               ///< float balance
inline constexpr const char* kGem = "gem";                 ///< float balance
inline constexpr const char* kExp = "exp";                 ///< float, towards the next level
inline constexpr const char* kLevel = "lv";                ///< int player level
inline constexpr const char* kLastBet = "last_bet";        ///< float, installed only
inline constexpr const char* kAds = "ads";                 ///< int, -1 after a purchase
inline constexpr const char* kRateState = "rate_state";    ///< int 0-4
inline constexpr const char* kCurBetIndex = "cur_bet_index"; ///< int
inline constexpr const char* kOriginCapital = "originCapital"; ///< float, coins given
inline constexpr const char* kWinCaptital = "winCaptital"; ///< float, coins won in play
/// The int key of map level 1 to 5: "levelState%d".
inline std::string levelStateKey(int level) { return "levelState" + std::to_string(level); }
inline constexpr const char* kEffectVolume = "EffectVolume"; ///< float 1.0 or 0.0
inline constexpr const char* kBgmVolume = "BGMVolume";     ///< float 1.0 or 0.0
inline constexpr const char* kHourBonusTime = "HourBonusTime"; ///< int seconds since 1970
inline constexpr const char* kKeyToday = "KeyToday";       ///< int, hour-bonus gem-skip cost
inline constexpr const char* kUseGemClearCD = "UseGemClearCD"; ///< int, hour-bonus gem-skip cost
inline constexpr const char* kTapjoy = "tapjoy";           ///< int, 1 or -1 once decided
inline constexpr const char* kEarnCoins = "earn_coins";    ///< int, read with default 300
inline constexpr const char* kExtraBonus = "extra_bonus";  ///< string, cleared to ""
inline constexpr const char* kBoost = "boost";             ///< int 1-5, the chosen win multiplier (1: none)
inline constexpr const char* kSwordPieces = "sword_pieces"; ///< int 0-10, level 2's sword pieces
inline constexpr const char* kTreasureFragments = "treasure_fragments"; ///< int 0-10, level 3's map fragments
/// Keys every profile holds once its first start is over, under names no other program is
/// likely to use: a database without the profile mark is taken for a profile from before
/// the mark only when it holds them all.
inline std::vector<std::string> profileSignature() { return {kIsFirstGame, kOriginCapital, kWinCaptital}; }
/// Promoted sibling apps use their package id as an int key, read with default -1.
inline constexpr int kSiblingAppDefault = -1;
inline constexpr int kEarnCoinsDefault = 300;

} // namespace SettingsKeys
