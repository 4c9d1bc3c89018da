// Sound requests through the recording device: order, frames, volumes, missing files.
#include "RenderFixture.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/base/Log.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace eng;
using namespace rendertest;

// Drives the shared AudioEngine with a device swapped in underneath and checks what came out at
// the other end. SetUp hands the engine a RecordingAudioDevice and keeps a plain pointer to it, so
// a test calls the engine and then reads the recorded requests. The engine owns the device, so
// recorder_ is good only while that device is installed; tests that install another one look
// elsewhere for their results. The engine is a singleton and its volumes outlast a device, so
// state has to be put back between tests.
class AudioTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        auto device = std::make_unique<RecordingAudioDevice>();
        // Taken before the move below, which leaves `device` null.
        recorder_ = device.get();
        AudioEngine::instance().setDevice(std::move(device));
        // Tests expect exact counts of missing sounds, so whatever an earlier test counted must
        // go.
        AudioEngine::instance().resetMissingSounds();
        // A new device is sent both volumes on installation. Clearing them makes r[0] the first
        // request of the test itself.
        recorder_->clear();
        writeText("click.mp3", "not really sound");
        writeText("bgm.mp3", "not really music");
    }
    void TearDown() override
    {
        AudioEngine::instance().setDevice(nullptr);
        RenderTest::TearDown();
    }

    RecordingAudioDevice* recorder_ = nullptr;
};

TEST_F(AudioTest, RequestsAreKeptInOrderWithTheirFrames)
{
    using Kind = AudioRequest::Kind;
    auto& audio = AudioEngine::instance();
    // Requests carry the app's frame count, which need not be zero here, so the frames below are
    // offsets from it.
    const auto start = static_cast<uint64_t>(app_->getFrameCount());
    audio.playBackgroundMusic("bgm.mp3");
    audio.playEffect("click.mp3");
    render();
    audio.pauseBackgroundMusic();
    audio.setEffectsVolume(0.5f);
    render();
    render();
    audio.resumeBackgroundMusic();
    audio.playEffect("click.mp3", true);
    audio.stopBackgroundMusic();
    const auto& r = recorder_->requests();
    ASSERT_EQ(r.size(), 7u);
    const Kind kinds[] = {Kind::PlayMusic, Kind::PlayEffect, Kind::PauseMusic, Kind::EffectsVolume,
                          Kind::ResumeMusic, Kind::PlayEffect, Kind::StopMusic};
    // The offset is the number of render() calls made before the request: none for the first two,
    // one for the pause and the volume, three for the rest.
    const uint64_t frames[] = {0, 0, 1, 1, 3, 3, 3};
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].kind, kinds[i]) << i;
        EXPECT_EQ(r[i].frame, start + frames[i]) << i;
    }
    // Neither r[0] nor r[1] was given a loop argument: music loops by default, an effect does not.
    EXPECT_TRUE(r[0].loop);
    EXPECT_FALSE(r[1].loop);
    EXPECT_TRUE(r[5].loop);
    EXPECT_EQ(r[3].volume, 0.5f);
    EXPECT_EQ(recorder_->effectNames(), (std::vector<std::string>{"click.mp3", "click.mp3"}));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioTest, VolumesAreClampedAndKeptAcrossDevices)
{
    auto& audio = AudioEngine::instance();
    audio.setBackgroundMusicVolume(3.f);
    audio.setEffectsVolume(-1.f);
    EXPECT_EQ(audio.backgroundMusicVolume(), 1.f);
    EXPECT_EQ(audio.effectsVolume(), 0.f);
    auto next = std::make_unique<RecordingAudioDevice>();
    RecordingAudioDevice* fresh = next.get();
    // Replaces the fixture's device, so recorder_ is not used from here on.
    audio.setDevice(std::move(next));
    ASSERT_EQ(fresh->requests().size(), 2u); // the new device starts at the current volumes
    EXPECT_EQ(fresh->requests()[0].volume, 1.f);
    EXPECT_EQ(fresh->requests()[1].volume, 0.f);
    // The engine would carry the 0 into later tests; the music volume is already at 1.
    audio.setEffectsVolume(1.f);
}

TEST_F(AudioTest, MissingSoundIsLoggedOncePerNameAndCounted)
{
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it is taken out again before the test ends.
    setLogSink([&](LogLevel, std::string_view line) {
        if (line.find("sound file") != std::string_view::npos) lines.emplace_back(line);
    });
    auto& audio = AudioEngine::instance();
    audio.playEffect("gone.mp3");
    audio.playEffect("gone.mp3");
    audio.playBackgroundMusic("also-gone.mp3");
    audio.playEffect("click.mp3");
    setLogSink({});
    // Every failed request counts, two for gone.mp3 and one for also-gone.mp3, while the log gets
    // one line for each of the two names.
    EXPECT_EQ(audio.missingSoundCount(), 3);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    const auto& r = recorder_->requests();
    // Missing sounds are still passed to the recorder, marked as not found: three of them and the
    // click make four.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_FALSE(r[0].found);
    EXPECT_TRUE(r[3].found);
}

// The SDL2_mixer device on the dummy driver: every sound is decoded once and replayed from
// memory (after the first play the file may go), and a file it cannot decode is logged
// once, then skipped, while everything else plays on.
TEST_F(AudioTest, MixerDeviceDecodesEachSoundOnceAndLogsOnceWhatItCannotDecode)
{
    // SDL reads this when its audio starts, so it must be set before the mixer device is created.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = createMixerAudioDevice();
    ASSERT_NE(mixer, nullptr) << "the dummy driver is a sound output";
    // A tenth of a second of 16-bit mono silence as a WAVE file.
    const uint32_t samples = 4410, bytes = samples * 2;
    std::string wave = "RIFF";
    // WAVE numbers are little-endian, so the low byte goes first: 8820 is 0x2274 and is written as
    // 74 22 00 00.
    auto put32 = [&wave](uint32_t v) { for (int i = 0; i < 4; ++i) wave.push_back(static_cast<char>(v >> (8 * i))); };
    auto put16 = [&wave](uint16_t v) { for (int i = 0; i < 2; ++i) wave.push_back(static_cast<char>(v >> (8 * i))); };
    // The size of all that follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data
    // header and the 8820 of samples, 8856 in all.
    put32(36 + bytes);
    wave += "WAVEfmt ";
    // The format chunk has 16 bytes: PCM, one channel, 44100 samples a second, 88200 bytes a
    // second, 2 bytes a sample frame, 16 bits a sample.
    put32(16);
    put16(1);
    put16(1);
    put32(44100);
    put32(88200);
    put16(2);
    put16(16);
    wave += "data";
    put32(bytes);
    wave.append(bytes, '\0');
    writeText("tick.wav", wave);
    std::vector<std::string> refused;
    setLogSink([&](LogLevel, std::string_view line) {
        if (line.find("cannot decode sound") != std::string_view::npos) refused.emplace_back(line);
    });
    AudioEngine& audio = AudioEngine::instance();
    audio.setDevice(std::move(mixer));
    audio.playEffect("tick.wav");
    audio.playBackgroundMusic("tick.wav", true);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    // Removed only after the file has been played both as effect and as music, so each use has had
    // its chance to load it.
    std::filesystem::remove(dir_.file("tick.wav"));
    audio.playEffect("tick.wav");              // from memory: a second decode would fail now
    audio.playBackgroundMusic("tick.wav", true);
    audio.playEffect("click.mp3");             // not a sound at all
    audio.playEffect("click.mp3");             // skipped without a second line
    audio.stopBackgroundMusic();
    setLogSink({});
    // Stops the test when nothing was refused, since front() below needs a line to look at.
    ASSERT_EQ(refused.size(), 1u) << (refused.empty() ? std::string("nothing refused") : refused.front());
    EXPECT_NE(refused.front().find("click.mp3"), std::string::npos) << refused.front();
    EXPECT_EQ(audio.missingSoundCount(), 0) << "every file was there when first asked for";
}

TEST_F(AudioTest, SoundsAreLookedUpAgainWhenTheSearchFoldersChange)
{
    auto& audio = AudioEngine::instance();
    FileUtils& files = FileUtils::instance();
    // A copy, so the folders can be put back after the list is replaced; FileUtils is shared too.
    const std::vector<std::string> folders = files.searchPaths();
    audio.playEffect("click.mp3"); // found, and remembered
    files.setSearchPaths({"/nonexistent-folder"});
    audio.playEffect("click.mp3"); // a remembered path from other folders would still "find" it
    files.setSearchPaths(folders);
    audio.playEffect("click.mp3");
    const auto& r = recorder_->requests();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_TRUE(r[0].found);
    EXPECT_FALSE(r[1].found);
    EXPECT_TRUE(r[2].found);
    EXPECT_EQ(audio.missingSoundCount(), 1);
}
