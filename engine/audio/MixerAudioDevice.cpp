// SDL2_mixer backend. Decoded effects are kept per path for the life of the device, since
// the game replays the same few dozen short sounds all the time.
#include "engine/audio/MixerAudioDevice.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <unordered_map>
#include <unordered_set>

namespace eng {
namespace {

// createMixerAudioDevice opens SDL audio and then the mixer, and the device's destructor undoes
// both. Music and effects are loaded on first use and cached by path in separate maps, whose
// pointers the device owns. Both play methods share one set of undecodable paths, so a failed file
// is not tried again.
constexpr int kEffectVoices = 16;

int mixerVolume(float volume)
{
    // The negated test sends NaN to silence as well.
    if (!(volume > 0.0f)) return 0;
    if (volume >= 1.0f) return MIX_MAX_VOLUME;
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 and becomes 90,
    // not 89.
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

class MixerAudioDevice : public AudioDevice {
public:
    ~MixerAudioDevice() override
    {
        // Playback stops before the sounds it reads are freed, and they are freed while the mixer
        // is still open. The audio subsystem goes last.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
        for (auto& [path, music] : musics_) Mix_FreeMusic(music);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playMusic(const std::string&, const std::string& path, bool loop) override
    {
        if (path.empty() || undecodable_.count(path)) return;
        // The lookup inserts a null entry for a new path, and the reference lets the load fill it
        // in place. After a failed load the entry is erased again.
        Mix_Music*& music = musics_[path];
        if (!music) music = Mix_LoadMUS(path.c_str());
        if (!music) {
            refuse(path);
            musics_.erase(path);
            return;
        }
        // The count here is the number of plays, so 1 means once; for Mix_PlayChannel it is the
        // number of repeats, so once is 0. In both, -1 loops on.
        Mix_PlayMusic(music, loop ? -1 : 1);
    }

    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void stopMusic() override { Mix_HaltMusic(); }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }

    void playEffect(const std::string&, const std::string& path, bool loop) override
    {
        if (path.empty() || undecodable_.count(path)) return;
        Mix_Chunk*& chunk = effects_[path];
        if (!chunk) chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            refuse(path);
            effects_.erase(path);
            return;
        }
        // Channel -1 picks a free voice; when all are busy, the effect is not heard.
        Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }

    void setEffectsVolume(float volume) override { Mix_Volume(-1, mixerVolume(volume)); }

private:
    // A file the mixer cannot decode is logged once and then skipped.
    void refuse(const std::string& path)
    {
        logMessage(LogLevel::Warning, "cannot decode sound %s: %s", path.c_str(), Mix_GetError());
        undecodable_.insert(path);
    }

    std::unordered_map<std::string, Mix_Chunk*> effects_;
    std::unordered_set<std::string> undecodable_;
    std::unordered_map<std::string, Mix_Music*> musics_;
};

} // namespace

std::unique_ptr<AudioDevice> createMixerAudioDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logMessage(LogLevel::Warning, "no audio output: %s", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logMessage(LogLevel::Warning, "no audio output: %s", Mix_GetError());
        // No device exists yet whose destructor would do this, so the subsystem is shut down here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kEffectVoices);
    return std::make_unique<MixerAudioDevice>();
}

} // namespace eng
