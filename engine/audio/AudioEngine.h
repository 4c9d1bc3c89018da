// The game's sound: background music on its own channel and short effects, with their
// volumes. Names are package files found through FileUtils; a missing one is logged once
// per name and counted, and the game goes on. The device is replaceable: SDL2_mixer in a
// window, a RecordingAudioDevice in tests and headless runs (the default).
#pragma once

#include "engine/audio/AudioDevice.h"

#include <map>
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
    struct SoundFile {
        std::string name;
        std::string path; ///< empty when the file is missing
    };
    /// The cached name and path of a sound; a missing one is counted and has no path.
    const SoundFile& resolve(const char* name);

    std::unique_ptr<AudioDevice> device_;
    // Names found once keep their path, so replaying a sound costs no file lookup and no
    // string copies; misses are not cached (each is counted, and a file may appear later).
    std::map<std::string, SoundFile, std::less<>> found_;
    unsigned foundGeneration_ = 0; // the search folders found_ was filled under
    SoundFile miss_;
    std::unordered_set<std::string> loggedMissing_;
    int missing_ = 0;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool musicPlaying_ = false;
};

} // namespace eng
