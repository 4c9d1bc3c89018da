// The surface side of the Android host: the entries of the project's renderer class
// com.lumenforge.OrvaneRenderer. The host first tells the game where its asset folder and
// profile file are (nativeSetPaths, again by each activity recreated in the same process),
// then calls nativeInit whenever its surface is created, nativeRender once per frame, the
// pause / resume pair with the activity, the touch entries with surface pixels (origin top
// left) and nativeKeyBack for the back button. A start draws its seed from the device's
// entropy unless the host gave one first (nativeSetSeed, to replay a launch from the
// "seed N" it logged). Each entry runs the game under the game lock, since the host's
// message entry may come in on another thread.
//
// The game draws with OpenGL ES 2 into the surface whose context the host made current
// before nativeInit, and plays its sounds through the host's com.lumenforge.OrvaneAudio.
#include "app/GameApp.h"
#include "core/GameLock.h"
#include "data/DataCenter.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/JavaAudioDevice.h"
#include "engine/base/Log.h"
#include "engine/host/JavaHost.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/GlesRenderer.h"

#include <jni.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace {

using FrameClock = std::chrono::steady_clock;

FrameClock::time_point lastFrame;
bool hadFrame = false;
// The asset folder and the profile file nativeSetPaths opened; empty while the profile
// lives in memory only.
std::string assetFolder;
std::string profileFile;
// The seed nativeSetSeed gave for the start; none: the start draws one.
std::optional<long> givenSeed;
// What draws into the host's surface, made on the first context nativeInit finds. Like the
// application object that draws with it, it lives until the process ends.
eng::GlesRenderer* surfaceRenderer = nullptr;

GameApp* runningApp()
{
    return static_cast<GameApp*>(eng::App::instance());
}

// Seconds since the previous frame; the first frame after a start or a resume counts one
// frame interval so that the time spent away never lands in the game at once.
double frameSeconds(const GameApp& app)
{
    const FrameClock::time_point now = FrameClock::now();
    const double seconds = hadFrame ? std::chrono::duration<double>(now - lastFrame).count() : app.getAnimationInterval();
    lastFrame = now;
    hadFrame = true;
    return seconds;
}

// The characters of a Java string; empty for null (or when the VM has no memory for them,
// in which case its exception is pending for the caller).
std::string javaText(JNIEnv* env, jstring text)
{
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return {};
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// Whether `given` names the file or folder `kept` names (another spelling or a link
// included); a path that does not exist is compared as it is written.
bool samePath(const std::string& given, const std::string& kept)
{
    std::error_code unknown;
    const bool same = std::filesystem::equivalent(given, kept, unknown);
    return unknown ? given == kept : same;
}

// The game already runs (an activity recreated in its process sets its paths again): the
// paths it runs on are accepted as they are; others cannot replace them until the process
// ends.
bool setPathsWhileRunning(const std::string& assets, const std::string& profile)
{
    if (!profileFile.empty() && samePath(assets, assetFolder) && samePath(profile, profileFile)) {
        ENG_LOG("nativeSetPaths: the game already runs on \"%s\"; kept", profileFile.c_str());
        return true;
    }
    const std::string running = profileFile.empty() ? "a profile in memory" : "\"" + profileFile + "\"";
    eng::logMessage(eng::LogLevel::Error, "nativeSetPaths: the game already runs on %s; other paths need a new process",
                    running.c_str());
    return false;
}

// Checks the host's two paths once, here, and points the game at them. Each refusal is
// logged as an error.
bool setPaths(const std::string& assets, const std::string& profile)
{
    using eng::LogLevel;
    if (runningApp()) return setPathsWhileRunning(assets, profile);
    std::error_code ignored;
    if (assets.empty() || !std::filesystem::is_directory(assets, ignored)) {
        eng::logMessage(LogLevel::Error, "nativeSetPaths: no asset folder at \"%s\"", assets.c_str());
        return false;
    }
    if (profile.empty()) {
        eng::logMessage(LogLevel::Error, "nativeSetPaths: no profile file was given");
        return false;
    }
    std::string whyNot;
    if (!GameApp::useGameFiles(assets, profile, &whyNot)) {
        eng::logMessage(LogLevel::Error, "nativeSetPaths: cannot open the profile \"%s\" (%s); the player's progress cannot be kept",
                        profile.c_str(), whyNot.c_str());
        return false;
    }
    assetFolder = assets;
    profileFile = profile;
    return true;
}

// What the game started on: the one line that tells a host developer the profile is the
// right one, and kept.
void logStartedProfile()
{
    if (profileFile.empty()) {
        eng::logMessage(eng::LogLevel::Warning,
                        "nativeInit: no profile file was set (nativeSetPaths); the player's progress lives in memory "
                        "and is lost when the process ends");
    }
    const UserInfo* user = DataCenter::getInst()->getUserInfo();
    ENG_LOG("nativeInit: the game started on the profile \"%s\": %.0f coins, player level %d, %.0f experience",
            profileFile.empty() ? "(memory)" : profileFile.c_str(), user->getCoins(), user->getLV(), user->getCurEXP());
}

// What the player has when the activity pauses, the last a host may see before its process
// is ended: the next start must show the same.
void logPausedProfile()
{
    const UserInfo* user = DataCenter::getInst()->getUserInfo();
    ENG_LOG("nativeOnPause: the game paused with %.0f coins, player level %d, %.0f experience", user->getCoins(),
            user->getLV(), user->getCurEXP());
}

// The one application object of the process, started from the seed the host gave, if any.
std::unique_ptr<GameApp> startGame(const eng::Size& frameSize)
{
    return givenSeed ? GameApp::startGame(frameSize, *givenSeed) : GameApp::startGame(frameSize);
}

// Makes the renderer on the host's current context; without a context the game runs
// undrawn (logged) until a later nativeInit brings one.
void drawIntoSurface(GameApp& app, eng::Size frame)
{
    surfaceRenderer = eng::GlesRenderer::create(frame).release();
    if (surfaceRenderer) app.setRenderer(surfaceRenderer);
}

eng::Vec2 designPoint(const GameApp& app, jfloat x, jfloat y)
{
    return app.frameToDesign(eng::Vec2(static_cast<float>(x), static_cast<float>(y)));
}

} // namespace

extern "C" {

/// Where the game reads its package files and keeps the player's profile; called before
/// nativeInit. False (logged as an error) when a path is missing or the profile cannot be
/// opened, so that the host can tell the player. Once the game runs, the paths it runs on
/// are accepted again (true: an activity recreated in the same process) and any others
/// refused.
JNIEXPORT jboolean JNICALL Java_com_lumenforge_OrvaneRenderer_nativeSetPaths(JNIEnv* env, jclass, jstring assetsDir,
                                                                             jstring profilePath)
{
    std::scoped_lock lock(gameLock());
    return setPaths(javaText(env, assetsDir), javaText(env, profilePath)) ? JNI_TRUE : JNI_FALSE;
}

/// Before nativeInit: the game's generator starts from `seed` (a launch's logged "seed N",
/// replayed) instead of a seed drawn at the start. False (logged as an error) once the game
/// runs, or for a seed outside the platform's long.
JNIEXPORT jboolean JNICALL Java_com_lumenforge_OrvaneRenderer_nativeSetSeed(JNIEnv*, jclass, jlong seed)
{
    std::scoped_lock lock(gameLock());
    if (runningApp()) {
        eng::logMessage(eng::LogLevel::Error, "nativeSetSeed: the game is already running; a seed is set before nativeInit");
        return JNI_FALSE;
    }
    if (!std::in_range<long>(seed)) {
        eng::logMessage(eng::LogLevel::Error, "nativeSetSeed: %lld is not a seed of this platform", static_cast<long long>(seed));
        return JNI_FALSE;
    }
    givenSeed = static_cast<long>(seed);
    return JNI_TRUE;
}

/// The surface exists, `width` × `height` pixels, its GL context current: the first time the
/// game starts and draws into it; later the lost context is restored, nothing of the game
/// touched.
JNIEXPORT void JNICALL Java_com_lumenforge_OrvaneRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height)
{
    std::scoped_lock lock(gameLock());
    const eng::Size frame(static_cast<float>(width), static_cast<float>(height));
    if (GameApp* app = runningApp()) {
        app->setFrameSize(frame);
        if (surfaceRenderer) {
            surfaceRenderer->setFrameSize(frame);
            app->restoreContext();
        } else {
            drawIntoSurface(*app, frame);
        }
        return;
    }
    // The host's players sound the game; its volumes reach them as the game applies them.
    if (eng::JavaHost::instance().javaVM()) eng::AudioEngine::instance().setDevice(std::make_unique<eng::JavaAudioDevice>());
    // The one application object of the process: it lives until the process ends, after
    // the singletons it would reach if it were torn down.
    GameApp* app = startGame(frame).release();
    drawIntoSurface(*app, frame);
    logStartedProfile();
}

/// One frame.
JNIEXPORT void JNICALL Java_com_lumenforge_OrvaneRenderer_nativeRender(JNIEnv*, jclass)
{
    std::scoped_lock lock(gameLock());
    if (GameApp* app = runningApp()) app->tick(frameSeconds(*app));
}

/// The activity paused.
JNIEXPORT void JNICALL Java_com_lumenforge_OrvaneRenderer_nativeOnPause(JNIEnv*, jclass)
{
    std::scoped_lock lock(gameLock());
    if (GameApp* app = runningApp()) {
        app->applicationDidEnterBackground();
        logPausedProfile();
    }
}

/// The activity resumed.
JNIEXPORT void JNICALL Java_com_lumenforge_OrvaneRenderer_nativeOnResume(JNIEnv*, jclass)
{
    std::scoped_lock lock(gameLock());
    hadFrame = false;
    if (GameApp* app = runningApp()) app->applicationWillEnterForeground();
}

/// A finger went down at surface pixel (x, y).
JNIEXPORT void JNICALL Java_com_lumenforge_OrvaneRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    std::scoped_lock lock(gameLock());
    if (GameApp* app = runningApp()) eng::TouchDispatcher::instance().touchBegan(id, designPoint(*app, x, y));
}

/// A finger moved to surface pixel (x, y).
JNIEXPORT void JNICALL Java_com_lumenforge_OrvaneRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    std::scoped_lock lock(gameLock());
    if (GameApp* app = runningApp()) eng::TouchDispatcher::instance().touchMoved(id, designPoint(*app, x, y));
}

/// A finger lifted at surface pixel (x, y).
JNIEXPORT void JNICALL Java_com_lumenforge_OrvaneRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    std::scoped_lock lock(gameLock());
    if (GameApp* app = runningApp()) eng::TouchDispatcher::instance().touchEnded(id, designPoint(*app, x, y));
}

/// The back button.
JNIEXPORT void JNICALL Java_com_lumenforge_OrvaneRenderer_nativeKeyBack(JNIEnv*, jclass)
{
    std::scoped_lock lock(gameLock());
    if (runningApp()) eng::KeypadDispatcher::instance().dispatchBackKey();
}

} // extern "C"
