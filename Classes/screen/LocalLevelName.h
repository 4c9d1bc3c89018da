// Paths of the current level's own files: "theme/<level>/<name>", the level coming from
// LevelData. Every level-specific picture, sound and table goes through it, and the
// level's music is started from here.
#pragma once

#include <cstddef>

/// Room localLevelName() needs for every name the game passes.
inline constexpr std::size_t kLevelNameSize = 128;

/// Writes "theme/<current level>/<name>" into `buffer`, which holds kLevelNameSize bytes;
/// a longer result is cut short, never overrun.
void localLevelName(char* buffer, const char* name);

/// Plays the current level's music file `name` on the music channel, looping.
void playLevelMusic(const char* name);
