// The triggers of the game's flow files ("SlotFlow.flow", "FallSlotFlow.flow"): the words a
// waiting node's dashed edges are armed on, sent by the reels, the feature games, the fight,
// the effects queue and the touch-bonus button. GameFlow's vocabulary names the same
// constants as the answers its waiting commands need, so each word is spelled once.
#pragma once

namespace FlowTrigger {

/// Every reel has come to rest (answers "justSpin" and "fallSpin").
inline constexpr const char* kSpinEnd = "spinEnd";
/// A cascade's new symbols have landed (answers "supplementSpin").
inline constexpr const char* kSupplementSpinEnd = "supplementSpinEnd";
/// The reels have shown a spin's win.
inline constexpr const char* kWinEffectOver = "winEffectOver";
/// A sword piece, a treasure fragment, the wheel or a dig is over (answers "judgeSword").
inline constexpr const char* kReleaseWait = "releaseWait";
/// The lamps question was answered (answers "popAskKeepLamps").
inline constexpr const char* kChooseYes = "chooseYes";
inline constexpr const char* kChooseNo = "chooseNo";
/// The ball game is over (answers "showBunosGame").
inline constexpr const char* kBonusOver = "bonusOver";
/// A fight turn is over (answers "checkFightEnd").
inline constexpr const char* kFightEnd = "fightEnd";
/// The celebrations are over (answers "waitEffectsIdle").
inline constexpr const char* kEffectsIdle = "effectsIdle";
/// The touch-bonus button started the free spins.
inline constexpr const char* kFreeSpinStart = "onClickFreeSpinStart";

} // namespace FlowTrigger
