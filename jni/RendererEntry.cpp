// The surface side of the Android host: the entries of the project's renderer class
// com.lumenforge.OrvaneRenderer. The host calls nativeInit whenever its surface is created,
// nativeRender once per frame, the pause / resume pair with the activity, the touch entries
// with surface pixels (origin top left) and nativeKeyBack for the back button.
#include "GameApp.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

#include <jni.h>

#include <chrono>

namespace {

using FrameClock = std::chrono::steady_clock;

FrameClock::time_point lastFrame;
bool hadFrame = false;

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

eng::Vec2 designPoint(const GameApp& app, jfloat x, jfloat y)
{
    return app.frameToDesign(eng::Vec2(static_cast<float>(x), static_cast<float>(y)));
}

} // namespace

extern "C" {

/// The surface exists: the first time the game starts; later the lost context is restored.
JNIEXPORT void JNICALL Java_com_lumenforge_OrvaneRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height)
{
    if (GameApp* app = runningApp()) {
        app->restoreContext();
        return;
    }
    // The one application object of the process: it lives until the process ends, after
    // the singletons it would reach if it were torn down.
    GameApp::startGame(eng::Size(static_cast<float>(width), static_cast<float>(height))).release();
}

/// One frame.
JNIEXPORT void JNICALL Java_com_lumenforge_OrvaneRenderer_nativeRender(JNIEnv*, jclass)
{
    if (GameApp* app = runningApp()) app->tick(frameSeconds(*app));
}

/// The activity paused.
JNIEXPORT void JNICALL Java_com_lumenforge_OrvaneRenderer_nativeOnPause(JNIEnv*, jclass)
{
    if (GameApp* app = runningApp()) app->applicationDidEnterBackground();
}

/// The activity resumed.
JNIEXPORT void JNICALL Java_com_lumenforge_OrvaneRenderer_nativeOnResume(JNIEnv*, jclass)
{
    hadFrame = false;
    if (GameApp* app = runningApp()) app->applicationWillEnterForeground();
}

/// A finger went down at surface pixel (x, y).
JNIEXPORT void JNICALL Java_com_lumenforge_OrvaneRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    if (GameApp* app = runningApp()) eng::TouchDispatcher::instance().touchBegan(id, designPoint(*app, x, y));
}

/// A finger moved to surface pixel (x, y).
JNIEXPORT void JNICALL Java_com_lumenforge_OrvaneRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    if (GameApp* app = runningApp()) eng::TouchDispatcher::instance().touchMoved(id, designPoint(*app, x, y));
}

/// A finger lifted at surface pixel (x, y).
JNIEXPORT void JNICALL Java_com_lumenforge_OrvaneRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    if (GameApp* app = runningApp()) eng::TouchDispatcher::instance().touchEnded(id, designPoint(*app, x, y));
}

/// The back button.
JNIEXPORT void JNICALL Java_com_lumenforge_OrvaneRenderer_nativeKeyBack(JNIEnv*, jclass)
{
    if (runningApp()) eng::KeypadDispatcher::instance().dispatchBackKey();
}

} // extern "C"
