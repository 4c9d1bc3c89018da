// The application object: one per process, subclassed by the game (GameApp). It holds the
// frame interval, the design resolution and the surface size, the running scene, and the
// frame loop switch; App::tick(dt) is one frame:
//   swap in a pending scene → scheduler (updates, timers, actions; dt × time scale)
//   → render the running scene (when a renderer is set) → let go of picture pixels no
//   renderer took (Texture::letGoUnclaimedPixels) → drain the autorelease pool → after a
//   scene swap, drop the cached pictures nothing holds any more → hand freed picture
//   memory back to the system (giveBackFreedPictureMemory).
// Hosts call launch() once, then tick() (or advance() headless) until isEnding().
#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <string>

namespace eng {

class Renderer;
class Scene;
class Scheduler;

/// How the design area maps onto the surface; only exact fit (stretch both axes) exists.
enum class ResolutionPolicy { ExactFit };

class App {
public:
    /// Frame length of headless runs: every test and bulk run steps exactly this.
    static constexpr double kHeadlessFrame = 1.0 / 60.0;

    App();
    virtual ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// The application object alive now, or null.
    static App* instance();

    /// Launch hook: build the first scene; false aborts the start.
    virtual bool applicationDidFinishLaunching() { return true; }
    /// The host went to the background.
    virtual void applicationDidEnterBackground() {}
    /// The host came back.
    virtual void applicationWillEnterForeground() {}
    /// Runs the launch hook; the host calls it once before the first tick.
    bool launch() { return applicationDidFinishLaunching(); }

    /// Seconds between frames the host should aim for.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

    /// The surface in pixels (the host sets it when it creates or resizes the surface).
    void setFrameSize(const Size& pixels) { frameSize_ = pixels; }
    const Size& getFrameSize() const { return frameSize_; }
    /// The coordinate space of the game, stretched over the surface by `policy`.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The design size in points (the game's "window size").
    const Size& getWinSize() const { return designSize_; }
    /// Pixels per design point, horizontally and vertically (1 when a size is unset).
    float getScaleX() const;
    float getScaleY() const;
    /// Converts a surface position (pixels, origin top left) to design points (origin bottom left).
    Vec2 frameToDesign(const Vec2& pixel) const;

    /// Shows the first scene at once (enter and transition-finished callbacks included).
    void runWithScene(Scene* scene);
    /// Replaces the running scene at the start of the next frame; the last request wins.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }

    /// Turns the frame loop off: tick() does nothing until startAnimation().
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    /// Asks the host loop to finish.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    /// The drawing backend, owned by the host; null draws nothing (logic-only runs). It
    /// takes the design resolution.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }
    /// Writes the last drawn frame as a PNG; false without a renderer that has pixels.
    bool saveScreenshot(const std::string& path) const;
    /// The drawing context was lost and is back: uploads every texture again.
    void restoreTextures();
    Scheduler& getScheduler() const;

    /// One frame of `dt` seconds (before the time scale).
    void tick(double dt);
    /// Runs round(seconds × 60) frames of kHeadlessFrame; returns how many.
    int64_t advance(double seconds);
    /// Frames ticked while the loop was on.
    int64_t getFrameCount() const { return frameCount_; }

private:
    /// True when another scene runs now.
    bool swapInPendingScene();

    double animationInterval_ = kHeadlessFrame;
    Size frameSize_;
    Size designSize_;
    Scene* runningScene_ = nullptr;  // retained
    Scene* pendingScene_ = nullptr;  // retained
    Renderer* renderer_ = nullptr;
    bool animating_ = true;
    bool ending_ = false;
    int64_t frameCount_ = 0;
};

} // namespace eng
