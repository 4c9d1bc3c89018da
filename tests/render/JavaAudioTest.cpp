// The phone's sound device: every request of the audio engine reaches the host's Java class
// as the static call its players expect (name, signature, arguments), here through the
// in-process backend of the Java-call layer standing in for the VM.
#include "RenderFixture.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/JavaAudioDevice.h"
#include "engine/base/Log.h"

#include <sstream>
#include <string>
#include <vector>

using namespace eng;
using namespace rendertest;

namespace {

// One call as the host's class saw it: "method(argument, argument)".
std::string describe(const std::string& method, std::span<const JavaArgument> arguments, const std::string& folder)
{
    std::ostringstream out;
    out << method << "(";
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i) out << ", ";
        if (const auto* text = std::get_if<std::string_view>(&arguments[i])) {
            // The argument is only a view, so the path is copied before it is changed.
            std::string path(*text);
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. A path in the test's own folder then reads "<assets>/bgm.mp3" wherever
            // that folder lies.
            if (path.rfind(folder, 0) == 0) path = "<assets>" + path.substr(folder.size());
            out << path;
        } else if (const auto* flag = std::get_if<bool>(&arguments[i])) {
            out << (*flag ? "true" : "false");
        } else {
            // What is neither text nor flag must be a float; std::get throws otherwise. The stream
            // drops trailing zeros, so 0.5f gives "0.5" and 0.0f gives "0".
            out << std::get<float>(arguments[i]);
        }
    }
    out << ")";
    return out.str();
}

// A static method as JNI identifies it. In the signatures Ljava/lang/String; is a String, Z a
// boolean, F a float and the closing V a void result.
struct HostMethod {
    const char* name;
    const char* signature;
};

// The host's class as an Android host writes it.
const HostMethod kHostMethods[] = {
    {"playBackgroundMusic", "(Ljava/lang/String;Z)V"}, {"pauseBackgroundMusic", "()V"},
    {"resumeBackgroundMusic", "()V"},                  {"stopBackgroundMusic", "()V"},
    {"setBackgroundMusicVolume", "(F)V"},              {"playEffect", "(Ljava/lang/String;Z)V"},
    {"setEffectsVolume", "(F)V"},
};

// Runs the engine against a JavaAudioDevice whose host is an in-process backend. Each call that
// arrives is written to calls_ as text, in order, and the tests compare that list with the one
// they expect.
class JavaAudioTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        writeText("bgm.mp3", "music");
        writeText("click.mp3", "effect");
        installHost({});
    }
    void TearDown() override
    {
        // The engine outlives the fixture and its device was made from host_, so the device goes
        // while host_ still exists.
        AudioEngine::instance().setDevice(nullptr);
        setLogSink({});
        RenderTest::TearDown();
    }

    /// The host's class with every method but those named in `lacking`.
    void installHost(const std::vector<std::string>& lacking)
    {
        auto backend = std::make_unique<InProcessJavaBackend>();
        for (const HostMethod& method : kHostMethods) {
            if (std::find(lacking.begin(), lacking.end(), method.name) != lacking.end()) continue;
            // The callback keeps its own copy of the name and reaches calls_ through `this`, so it
            // must not be called once the fixture is gone.
            backend->addVoidMethod(JavaAudioDevice::kClassName, method.name, method.signature,
                                   [this, name = std::string(method.name)](std::span<const JavaArgument> arguments) {
                                       calls_.push_back(describe(name, arguments, dir_.path()));
                                   });
        }
        host_.setBackend(std::move(backend));
        AudioEngine::instance().setDevice(std::make_unique<JavaAudioDevice>(host_));
        // Installing the device has already sent it the two volumes; clearing last leaves only the
        // calls a test causes.
        calls_.clear();
    }

    JavaHost host_;
    std::vector<std::string> calls_;
};

TEST_F(JavaAudioTest, EveryRequestReachesTheHostsClassAsItsStaticCall)
{
    AudioEngine& audio = AudioEngine::instance();
    // Volumes such as 0.5 and 0.25 are exact in binary, so their printed text is sure to match.
    audio.setBackgroundMusicVolume(0.5f);
    audio.setEffectsVolume(0.25f);
    audio.playBackgroundMusic("bgm.mp3");
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.playEffect("click.mp3");
    audio.playEffect("click.mp3", true);
    audio.stopBackgroundMusic();
    const std::vector<std::string> expected = {
        "setBackgroundMusicVolume(0.5)", "setEffectsVolume(0.25)", "playBackgroundMusic(<assets>/bgm.mp3, true)",
        "pauseBackgroundMusic()",        "resumeBackgroundMusic()", "playEffect(<assets>/click.mp3, false)",
        "playEffect(<assets>/click.mp3, true)", "stopBackgroundMusic()",
    };
    EXPECT_EQ(calls_, expected);
}

TEST_F(JavaAudioTest, TheVolumesInForceReachANewDevice)
{
    AudioEngine::instance().setBackgroundMusicVolume(0.75f);
    AudioEngine::instance().setEffectsVolume(0.0f);
    // Empties calls_ of the two settings above, which went to the old device. The device made
    // below is then the only source of calls, music volume first.
    installHost({});
    const std::vector<std::string> expected = {"setBackgroundMusicVolume(0.75)", "setEffectsVolume(0)"};
    AudioEngine::instance().setDevice(std::make_unique<JavaAudioDevice>(host_));
    EXPECT_EQ(calls_, expected);
}

TEST_F(JavaAudioTest, AMissingFileSendsTheHostNothing)
{
    AudioEngine::instance().playEffect("nowhere.mp3");
    AudioEngine::instance().playBackgroundMusic("nowhere.mp3");
    // The message is evaluated only on failure, when there is a first call to show.
    EXPECT_TRUE(calls_.empty()) << calls_.front();
}

TEST_F(JavaAudioTest, AMethodTheHostLacksIsToldOnceAndTheRestPlayOn)
{
    std::vector<std::string> logged;
    // Set before the host is installed, so lines logged during installation are caught as well.
    setLogSink([&logged](LogLevel, std::string_view line) { logged.emplace_back(line); });
    installHost({"playEffect"});
    // Three requests, so a message repeated on every play would show up in the count below.
    for (int i = 0; i < 3; ++i) AudioEngine::instance().playEffect("click.mp3");
    AudioEngine::instance().playBackgroundMusic("bgm.mp3", false);
    // No playEffect call arrives, yet the music does, with the loop flag it was given.
    EXPECT_EQ(calls_, std::vector<std::string>{"playBackgroundMusic(<assets>/bgm.mp3, false)"});
    const std::string told = "sound: the host has no com/lumenforge/OrvaneAudio.playEffect(Ljava/lang/String;Z)V; "
                             "the game plays on without it";
    // The sink keeps every line, so only those equal to the whole message are counted.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), told), 1);
}

} // namespace
