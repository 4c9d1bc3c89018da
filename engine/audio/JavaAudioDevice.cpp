// The host's sound methods: names, signatures and the calls.
#include "engine/audio/JavaAudioDevice.h"

#include "engine/base/Log.h"

namespace eng {
namespace {

struct JavaMethod {
    const char* name;
    // A JNI descriptor, parameters first and result last: (Ljava/lang/String;Z)V takes a String
    // and a boolean and returns void, so what call() is given must match it in order and type.
    const char* signature;
};

// In the order of JavaAudioDevice::Method.
constexpr JavaMethod kMethodTable[] = {
    {"playBackgroundMusic", "(Ljava/lang/String;Z)V"},
    {"pauseBackgroundMusic", "()V"},
    {"resumeBackgroundMusic", "()V"},
    {"stopBackgroundMusic", "()V"},
    {"setBackgroundMusicVolume", "(F)V"},
    {"playEffect", "(Ljava/lang/String;Z)V"},
    {"setEffectsVolume", "(F)V"},
};

} // namespace

JavaAudioDevice::JavaAudioDevice(JavaHost& host) : host_(host) {}

void JavaAudioDevice::call(Method method, std::initializer_list<JavaArgument> arguments)
{
    // Method values index the table, so a new one without a row stops the build; the order of the
    // rows is not checked here and must be kept by hand.
    static_assert(std::size(kMethodTable) == kMethods);
    // Each method has its own flag, so a host that lacks pauseBackgroundMusic still gets the
    // playEffect calls.
    if (missing_[method]) return;
    const JavaMethod& java = kMethodTable[method];
    if (host_.callStaticVoidMethod(kClassName, java.name, java.signature, {arguments.begin(), arguments.size()})) return;
    missing_[method] = true;
    logMessage(LogLevel::Warning, "sound: the host has no %s.%s%s; the game plays on without it", kClassName, java.name,
               java.signature);
}

void JavaAudioDevice::playMusic(const std::string&, const std::string& path, bool loop)
{
    // A missing file was counted and logged by AudioEngine; the host gets nothing to play.
    if (!path.empty()) call(PlayMusic, {std::string_view(path), loop});
}

void JavaAudioDevice::pauseMusic() { call(PauseMusic, {}); }

void JavaAudioDevice::resumeMusic() { call(ResumeMusic, {}); }

void JavaAudioDevice::stopMusic() { call(StopMusic, {}); }

void JavaAudioDevice::setMusicVolume(float volume) { call(MusicVolume, {volume}); }

void JavaAudioDevice::playEffect(const std::string&, const std::string& path, bool loop)
{
    // An empty path never reaches call(), so it cannot set the method's missing_ flag and silence
    // later effects.
    if (!path.empty()) call(PlayEffect, {std::string_view(path), loop});
}

void JavaAudioDevice::setEffectsVolume(float volume) { call(EffectsVolume, {volume}); }

} // namespace eng
