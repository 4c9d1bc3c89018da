// The application object: metrics, scene switching and the frame sequence.
#include "engine/time/App.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/PictureMemory.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/time/Scheduler.h"

#include <cmath>

namespace eng {

namespace {
App* current = nullptr;
} // namespace

App::App()
{
    if (current) logMessage(LogLevel::Error, "a second App replaces the first");
    current = this;
    keepLargePicturesMapped();
}

App::~App()
{
    // The pending scene can already be running if a transition entered it, so both scenes get the
    // same isRunning test before onExit. Each pointer holds its own reference, released here.
    for (Scene* scene : {pendingScene_, runningScene_}) {
        if (!scene) continue;
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
        scene->release();
    }
    // A later App may have taken over the pointer; only the current one clears it.
    if (current == this) current = nullptr;
}

App* App::instance()
{
    return current;
}

void App::setAnimationInterval(double seconds)
{
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // lengths.
    if (!(seconds > 0.0)) {
        logMessage(LogLevel::Error, "setAnimationInterval: %f is not a frame length", seconds);
        return;
    }
    animationInterval_ = seconds;
}

void App::setDesignResolutionSize(float width, float height, ResolutionPolicy /*policy*/)
{
    if (!(width > 0.f && height > 0.f)) {
        logMessage(LogLevel::Error, "setDesignResolutionSize: %f x %f is empty", width, height);
        return;
    }
    designSize_ = Size(width, height);
    if (renderer_) renderer_->setDesignSize(designSize_);
}

void App::setRenderer(Renderer* renderer)
{
    renderer_ = renderer;
    // The host may set the renderer before or after the design size; whichever call comes second
    // passes the size on.
    if (renderer_ && designSize_.width > 0.f) renderer_->setDesignSize(designSize_);
}

bool App::saveScreenshot(const std::string& path) const
{
    return renderer_ && renderer_->saveFrame(path);
}

void App::restoreTextures()
{
    if (!renderer_) return;
    renderer_->contextLost();
    renderer_->restoreTextures();
}

float App::getScaleX() const
{
    return designSize_.width > 0.f && frameSize_.width > 0.f ? frameSize_.width / designSize_.width : 1.f;
}

float App::getScaleY() const
{
    return designSize_.height > 0.f && frameSize_.height > 0.f ? frameSize_.height / designSize_.height : 1.f;
}

Vec2 App::frameToDesign(const Vec2& pixel) const
{
    // Flips y as well as scaling: with a 640 pixel high surface and a 320 point design the scale
    // is 2, so pixel y 100 becomes (640 − 100) / 2 = 270.
    return {pixel.x / getScaleX(), (frameSize_.height - pixel.y) / getScaleY()};
}

Scheduler& App::getScheduler() const
{
    return Scheduler::shared();
}

void App::runWithScene(Scene* scene)
{
    if (!scene) return;
    // Only the first scene starts at once; with one already running, the request waits for the
    // next tick like any replacement.
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    runningScene_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void App::replaceScene(Scene* scene)
{
    if (!scene) return;
    // Retained before the earlier request is released, because both may be the same scene and its
    // last reference could go in between.
    scene->retain();
    if (pendingScene_) pendingScene_->release();
    pendingScene_ = scene;
}

bool App::swapInPendingScene()
{
    Scene* incoming = pendingScene_;
    if (!incoming) return false;
    // Cleared before any scene callback runs, so a replaceScene() made from onExit or onEnter is
    // kept for the next frame.
    pendingScene_ = nullptr;
    if (incoming == runningScene_) {
        incoming->release();  // the same scene again: nothing changes
        return false;
    }
    if (Scene* outgoing = runningScene_) {
        if (outgoing->isRunning()) outgoing->onExit();
        outgoing->cleanup();
        outgoing->release();
    }
    // The reference taken in replaceScene() passes from the pending pointer to the running one, so
    // no further retain is needed.
    runningScene_ = incoming;
    // A transition scene may have entered the incoming scene already; enter only once.
    if (!incoming->isRunning()) incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
    return true;
}

void App::tick(double dt)
{
    // While stopped, nothing advances: frames aren't counted and a pending scene stays pending.
    if (!animating_) return;
    ++frameCount_;
    const bool swapped = swapInPendingScene();
    Scheduler::shared().update(dt);
    if (renderer_) {
        renderer_->beginFrame();
        if (runningScene_) runningScene_->visit(*renderer_, AffineTransform::identity());
        renderer_->endFrame();
    }
    Texture::letGoUnclaimedPixels();
    // Drained after drawing, so objects autoreleased during the frame's updates last until it has
    // been rendered.
    AutoreleasePool::instance().drain();
    // The pictures that only the scene swapped out showed go with it (the loading screen's
    // whole-screen picture, 2.8 MB); one shown again is loaded again.
    if (swapped) TextureCache::instance().removeUnusedTextures();
    giveBackFreedPictureMemory();
}

int64_t App::advance(double seconds)
{
    // Rounds to the nearest frame: 0.5 s gives 30, 0.01 s gives 1 (0.6 rounded up) and 0.008 s
    // gives none. Negative and NaN input also gives none.
    const int64_t frames = seconds > 0.0 ? static_cast<int64_t>(std::llround(seconds / kHeadlessFrame)) : 0;
    for (int64_t i = 0; i < frames; ++i) tick(kHeadlessFrame);
    return frames;
}

} // namespace eng
