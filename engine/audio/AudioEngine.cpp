// Music and effect requests: name resolution, missing-file bookkeeping, volume state.
#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <algorithm>

namespace eng {
namespace {

// Play requests go through resolve(), which turns a name into a cached path or counts a miss, and
// then on to the device, even when the path is empty. Volumes are clamped and stored here before
// they are forwarded, so setDevice can hand them to a replacement. device_ is never null, because
// a recording device fills in.
float clampVolume(float volume)
{
    // Written as a negated test so that NaN also ends up as 0.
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

const AudioEngine::SoundFile& AudioEngine::resolve(const char* name)
{
    // A string_view must not be built from a null pointer; null is treated as the empty name and
    // counts as a miss.
    const std::string_view key = name ? name : "";
    FileUtils& files = FileUtils::instance();
    // Changed search folders may lead the same name to another file, so all cached paths are
    // dropped.
    if (foundGeneration_ != files.searchPathsGeneration()) {
        found_.clear();
        foundGeneration_ = files.searchPathsGeneration();
    }
    if (auto it = found_.find(key); it != found_.end()) return it->second;
    std::string path = key.empty() ? std::string() : files.fullPathForFilename(std::string(key));
    if (!path.empty()) {
        std::string file(key);
        return found_.emplace(file, SoundFile{file, std::move(path)}).first->second;
    }
    // Three requests for one missing name add 3 here but log a single warning.
    ++missing_;
    if (loggedMissing_.insert(std::string(key)).second) {
        logMessage(LogLevel::Warning, "sound file \"%.*s\" not found", static_cast<int>(key.size()), key.data());
    }
    // The returned reference points at this one shared entry, which the next miss overwrites; use
    // it before resolving again.
    miss_.name.assign(key);
    miss_.path.clear();
    return miss_;
}

void AudioEngine::playBackgroundMusic(const char* name, bool loop)
{
    const SoundFile& sound = resolve(name);
    musicPlaying_ = !sound.path.empty();
    device_->playMusic(sound.name, sound.path, loop);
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
    const SoundFile& sound = resolve(name);
    device_->playEffect(sound.name, sound.path, loop);
}

void AudioEngine::setEffectsVolume(float volume)
{
    effectsVolume_ = clampVolume(volume);
    device_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::resetMissingSounds()
{
    missing_ = 0;
    // Names already reported can be logged again after a reset.
    loggedMissing_.clear();
}

} // namespace eng
