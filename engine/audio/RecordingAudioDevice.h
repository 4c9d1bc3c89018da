// An audio device that plays nothing and keeps every request in order with the frame it
// was made in: what tests read, and what headless runs use without a sound card.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

struct AudioRequest {
    enum class Kind { PlayMusic, PauseMusic, ResumeMusic, StopMusic, MusicVolume, PlayEffect, EffectsVolume };
    Kind kind;
    std::string name;    ///< the name the game asked for (empty for channel controls)
    bool found = false;  ///< the name resolved to a file
    bool loop = false;
    float volume = 0.0f; ///< for the two volume kinds
    uint64_t frame = 0;
};

class RecordingAudioDevice : public AudioDevice {
public:
    using FrameSource = std::function<uint64_t()>;

    /// `frameSource` numbers the requests; without one, the running App's frame count (0
    /// without an App).
    explicit RecordingAudioDevice(FrameSource frameSource = {});

    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(const std::string& name, const std::string& path, bool loop) override;
    void setEffectsVolume(float volume) override;

    /// Every request since construction or the last clear, oldest first.
    const std::vector<AudioRequest>& requests() const { return requests_; }
    /// Names of the effects played, in order.
    std::vector<std::string> effectNames() const;
    void clear() { requests_.clear(); }

private:
    void record(AudioRequest::Kind kind, const std::string& name = {}, bool found = false,
                bool loop = false, float volume = 0.0f);

    FrameSource frameSource_;
    std::vector<AudioRequest> requests_;
};

} // namespace eng
