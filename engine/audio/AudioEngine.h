// The game's sound: background music on its own channel and short effects, with their
// volumes. Names are package files found through FileUtils; a missing one is logged once
// per name and counted, and the game goes on. The device is replaceable: SDL2_mixer in a
// window, a RecordingAudioDevice in tests and headless runs (the default).
#pragma once

#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>
#include <unordered_set>

namespace eng {

class AudioEngine {
public:
    /// The process-wide instance.
    static AudioEngine& instance();

    /// Replaces the device (ownership passes here) and applies the current volumes to it.
    void setDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }

    /// Plays `name` on the music channel, looping when asked.
    void playBackgroundMusic(const char* name, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    /// True from play until stop, also while paused.
    bool isBackgroundMusicPlaying() const { return musicPlaying_; }
    /// Sets the music volume, clamped to 0…1.
    void setBackgroundMusicVolume(float volume);
    float backgroundMusicVolume() const { return musicVolume_; }

    /// Starts the effect `name`.
    void playEffect(const char* name, bool loop = false);
    /// Sets the effects volume, clamped to 0…1.
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

    /// Requests whose sound file was missing, counted per request.
    int missingSoundCount() const { return missing_; }
    void resetMissingSounds();

private:
    AudioEngine();
    std::string resolve(const char* name);

    std::unique_ptr<AudioDevice> device_;
    std::unordered_set<std::string> loggedMissing_;
    int missing_ = 0;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool musicPlaying_ = false;
};

} // namespace eng
