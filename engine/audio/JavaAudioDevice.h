// The phone's sound: every request goes, through the Java-call layer, to a static method of
// the host's class com.lumenforge.OrvaneAudio, which plays it with the platform's players
// (music on one looping player, effects on a sound pool). Paths are the package files'
// full paths in the host's asset folder. A method the host lacks is told once in the log
// and not called again; the game plays on without that sound.
#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/host/JavaHost.h"

#include <array>
#include <initializer_list>

namespace eng {

class JavaAudioDevice : public AudioDevice {
public:
    /// The host's class, as JNI names it.
    static constexpr const char* kClassName = "com/lumenforge/OrvaneAudio";

    /// A device calling through `host` (the process's Java-call layer unless a test has one).
    explicit JavaAudioDevice(JavaHost& host = JavaHost::instance());

    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(const std::string& name, const std::string& path, bool loop) override;
    void setEffectsVolume(float volume) override;

private:
    enum Method { PlayMusic, PauseMusic, ResumeMusic, StopMusic, MusicVolume, PlayEffect, EffectsVolume, kMethods };

    void call(Method method, std::initializer_list<JavaArgument> arguments);

    JavaHost& host_;
    std::array<bool, kMethods> missing_{}; // methods the host turned out not to have
};

} // namespace eng
