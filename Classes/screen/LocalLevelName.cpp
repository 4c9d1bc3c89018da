// The current level's file names.
#include "screen/LocalLevelName.h"

#include "data/DataCenter.h"

#include "engine/audio/AudioEngine.h"

#include <cstdio>

// Builds paths in the current level's theme folder, asking DataCenter for the level on each call;
// a null name gives just the folder, "theme/3/" on level 3.
void localLevelName(char* buffer, const char* name)
{
    const int level = DataCenter::getInst()->getLevelData()->getCurLevel();
    std::snprintf(buffer, kLevelNameSize, "theme/%d/%s", level, name ? name : "");
}

void playLevelMusic(const char* name)
{
    char path[kLevelNameSize];
    localLevelName(path, name);
    eng::AudioEngine::instance().playBackgroundMusic(path, true);
}
