// Music and effect requests: name resolution, missing-file bookkeeping, volume state.
#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <algorithm>

namespace eng {
namespace {

float clampVolume(float volume)
{
    if (!(volume > 0.0f)) return 0.0f;
    return std::min(volume, 1.0f);
}

} // namespace

AudioEngine& AudioEngine::instance()
{
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : device_(std::make_unique<RecordingAudioDevice>()) {}

void AudioEngine::setDevice(std::unique_ptr<AudioDevice> device)
{
    device_ = device ? std::move(device) : std::make_unique<RecordingAudioDevice>();
    device_->setMusicVolume(musicVolume_);
    device_->setEffectsVolume(effectsVolume_);
}

std::string AudioEngine::resolve(const char* name)
{
    std::string path;
    if (name && *name) path = FileUtils::instance().fullPathForFilename(name);
    if (!path.empty()) return path;
    ++missing_;
    std::string key = name ? name : "";
    if (loggedMissing_.insert(key).second) {
        logMessage(LogLevel::Warning, "sound file \"%s\" not found", key.c_str());
    }
    return path;
}

void AudioEngine::playBackgroundMusic(const char* name, bool loop)
{
    std::string path = resolve(name);
    musicPlaying_ = !path.empty();
    device_->playMusic(name ? name : "", path, loop);
}

void AudioEngine::pauseBackgroundMusic() { device_->pauseMusic(); }

void AudioEngine::resumeBackgroundMusic() { device_->resumeMusic(); }

void AudioEngine::stopBackgroundMusic()
{
    musicPlaying_ = false;
    device_->stopMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = clampVolume(volume);
    device_->setMusicVolume(musicVolume_);
}

void AudioEngine::playEffect(const char* name, bool loop)
{
    std::string path = resolve(name);
    device_->playEffect(name ? name : "", path, loop);
}

void AudioEngine::setEffectsVolume(float volume)
{
    effectsVolume_ = clampVolume(volume);
    device_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::resetMissingSounds()
{
    missing_ = 0;
    loggedMissing_.clear();
}

} // namespace eng
