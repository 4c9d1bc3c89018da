// Request log of the recording audio device.
#include "engine/audio/RecordingAudioDevice.h"

#include "engine/time/App.h"

namespace eng {

// The device methods all funnel into record(), which stamps the request with a frame number and
// appends it to requests_. The list grows until clear() is called. Nothing is filtered, so
// requests for missing files are kept too, with found set to false.
RecordingAudioDevice::RecordingAudioDevice(FrameSource frameSource)
    : frameSource_(std::move(frameSource))
{
}

void RecordingAudioDevice::record(AudioRequest::Kind kind, const std::string& name, bool found,
                                  bool loop, float volume)
{
    uint64_t frame = 0;
    // A supplied source wins over the App's counter, so a test can number frames without running
    // an App.
    if (frameSource_) {
        frame = frameSource_();
    } else if (const App* app = App::instance()) {
        frame = static_cast<uint64_t>(app->getFrameCount());
    }
    requests_.push_back(AudioRequest{kind, name, found, loop, volume, frame});
}

void RecordingAudioDevice::playMusic(const std::string& name, const std::string& path, bool loop)
{
    // The path is not stored; only whether it was empty survives, as the found flag.
    record(AudioRequest::Kind::PlayMusic, name, !path.empty(), loop);
}

void RecordingAudioDevice::pauseMusic() { record(AudioRequest::Kind::PauseMusic); }

void RecordingAudioDevice::resumeMusic() { record(AudioRequest::Kind::ResumeMusic); }

void RecordingAudioDevice::stopMusic() { record(AudioRequest::Kind::StopMusic); }

void RecordingAudioDevice::setMusicVolume(float volume)
{
    // Volume requests carry no name, so found stays false and says nothing about a file.
    record(AudioRequest::Kind::MusicVolume, {}, false, false, volume);
}

void RecordingAudioDevice::playEffect(const std::string& name, const std::string& path, bool loop)
{
    record(AudioRequest::Kind::PlayEffect, name, !path.empty(), loop);
}

void RecordingAudioDevice::setEffectsVolume(float volume)
{
    record(AudioRequest::Kind::EffectsVolume, {}, false, false, volume);
}

std::vector<std::string> RecordingAudioDevice::effectNames() const
{
    std::vector<std::string> names;
    for (const AudioRequest& request : requests_) {
        // Repeats and missing sounds are included: playing "a", "b", "a" yields three names.
        if (request.kind == AudioRequest::Kind::PlayEffect) names.push_back(request.name);
    }
    return names;
}

} // namespace eng
