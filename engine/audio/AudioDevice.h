// The sound backend behind AudioEngine: one music channel and any number of effect
// voices. AudioEngine resolves names to files first; `path` is "" when the file was not
// found, so a device can still note the request. Depends on nothing.
#pragma once

#include <string>

namespace eng {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Starts `path` on the music channel, replacing what played there.
    virtual void playMusic(const std::string& name, const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    /// Music volume in 0…1.
    virtual void setMusicVolume(float volume) = 0;
    /// Starts one effect voice.
    virtual void playEffect(const std::string& name, const std::string& path, bool loop) = 0;
    /// Volume of every effect voice in 0…1.
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace eng
