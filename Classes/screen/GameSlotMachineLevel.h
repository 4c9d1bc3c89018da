// What the reels' sources read of the game data: the level being played, the reel model,
// and the level's own sound effects. Shared by the GameSlotMachine*.cpp files only.
#pragma once

#include "data/DataCenter.h"
#include "screen/LocalLevelName.h"

#include "engine/audio/AudioEngine.h"

namespace reels {

inline LevelData* levelData()
{
    return DataCenter::getInst()->getLevelData();
}

inline SlotMachineData* slotData()
{
    return DataCenter::getInst()->getSlotMachineData();
}

/// Plays the current level's effect `name` ("theme/<level>/<name>") at once.
inline void playLevelEffectNow(const char* name)
{
    char path[kLevelNameSize];
    localLevelName(path, name);
    eng::AudioEngine::instance().playEffect(path);
}

} // namespace reels
