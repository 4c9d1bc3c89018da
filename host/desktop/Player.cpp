// The frame loop of slots-orvane, its screenshots, its spin lines and its summary.
#include "Player.h"

#include "AutoPlay.h"
#include "BoostChoice.h"
#include "app/GameApp.h"
#include "GameSession.h"
#include "MapTour.h"
#include "ScreenReport.h"
#include "StallWatch.h"

#include "base/PlayCounters.h"
#include "data/DataCenter.h"
#include "widgets/ZKNumberFormat.h"

#include "engine/audio/MixerAudioDevice.h"
#include "engine/base/CpuTime.h"
#include "engine/files/FileUtils.h"
#include "engine/input/WindowInput.h"
#include "engine/render/DisplayProbe.h"
#include "engine/render/GlesWindowRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/store/SettingsStore.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using WallClock = std::chrono::steady_clock;

// The same size as the default frameSize in SessionSettings, which sessionSettings() leaves alone.
// A headless run never updates the frame size, so the two must be changed together.
constexpr int kWidth = 1136;
constexpr int kHeight = 640;

// Keeps frames at the game's interval of wall time; a loop that fell far behind starts
// counting afresh instead of racing to catch up.
class FramePacer {
public:
    explicit FramePacer(double interval) : interval_(interval), start_(WallClock::now()) {}

    // Each due time is computed from the start and the frame count, not from the previous frame,
    // so small oversleeps do not add up: at 1/60 s, frame 60 is due 1 s after the start. A loop
    // 100 ms late skips the sleep until it has caught up; past 250 ms the start and the count are
    // reset together, since the due time depends on both.
    void waitForNextFrame()
    {
        ++frames_;
        const auto due = start_ + std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(interval_ * frames_));
        const auto now = WallClock::now();
        if (now < due) {
            std::this_thread::sleep_until(due);
        } else if (now - due > std::chrono::milliseconds(250)) {
            start_ = now;
            frames_ = 0;
        }
    }

private:
    double interval_;
    WallClock::time_point start_;
    int64_t frames_ = 0;
};

// The longest frame of play (from the first frame with the game screen on): the frame
// loop's wall time and the frame thread's CPU time, what a stall would show a player.
class LongestFrame {
public:
    void begin()
    {
        wallStart_ = WallClock::now();
        cpuStart_ = eng::threadCpuSeconds();
    }

    void end(int64_t frame, bool playing)
    {
        playing_ = playing_ || playing;
        if (!playing_) return;
        const double wall = std::chrono::duration<double>(WallClock::now() - wallStart_).count();
        if (wall <= wallSeconds_) return;
        wallSeconds_ = wall;
        cpuSeconds_ = eng::threadCpuSeconds() - cpuStart_;
        frame_ = frame;
    }

    /// ", longest frame of play …", or nothing before the game screen came up.
    std::string describe() const
    {
        if (frame_ == 0) return {};
        char text[96];
        std::snprintf(text, sizeof text, ", longest frame of play %.2f ms (frame %" PRId64 ", %.2f ms of CPU)",
                      wallSeconds_ * 1e3, frame_, cpuSeconds_ * 1e3);
        return text;
    }

private:
    WallClock::time_point wallStart_;
    double cpuStart_ = 0.0;
    bool playing_ = false;
    double wallSeconds_ = 0.0;
    double cpuSeconds_ = 0.0;
    int64_t frame_ = 0;
};

// --screenshot-every: a numbered PNG every so many frames of game time.
class PeriodicScreenshots {
public:
    // Turns seconds into whole frames at 60 per second: 2.5 s gives 150. Zero or less turns the
    // pictures off.
    PeriodicScreenshots(double seconds, std::string dir)
        : everyFrames_(seconds > 0.0 ? static_cast<int64_t>(seconds * 60.0 + 0.5) : 0), dir_(std::move(dir))
    {
        // A very short interval such as 0.001 s rounds to 0 frames, which would mean off, so it
        // becomes a picture on every frame.
        if (everyFrames_ < 1 && seconds > 0.0) everyFrames_ = 1;
        std::error_code ignored;
        if (everyFrames_ > 0) std::filesystem::create_directories(dir_, ignored);
    }

    /// After frame `frame`; false when a due picture could not be written.
    bool afterFrame(GameApp& app, int64_t frame)
    {
        // The zero test also guards the modulo. The caller counts frames from 1, so with 150
        // frames between pictures the first is taken at frame 150 and numbered 00001.
        if (everyFrames_ == 0 || frame % everyFrames_ != 0) return true;
        // Room for the longest name: 5 characters of prefix, up to 19 digits, 4 of extension and
        // the closing null make 29.
        char name[32];
        std::snprintf(name, sizeof name, "shot-%05" PRId64 ".png", frame / everyFrames_);
        const std::string path = (std::filesystem::path(dir_) / name).string();
        if (app.saveScreenshot(path)) return true;
        std::fprintf(stderr, "slots-orvane: cannot write %s\n", path.c_str());
        return false;
    }

private:
    int64_t everyFrames_;
    std::string dir_;
};

// Headless: the software renderer. A window draws with the phone's OpenGL ES 2 backend,
// or with SDL's own renderer where the display has no GLES context.
std::unique_ptr<eng::Renderer> createRenderer(bool headless)
{
    if (headless) return eng::OffscreenRenderer::create(kWidth, kHeight);
    if (auto gles = eng::GlesWindowRenderer::create("Slots Orvane", kWidth, kHeight)) return gles;
    return eng::WindowRenderer::create("Slots Orvane", kWidth, kHeight);
}

SessionSettings sessionSettings(const PlayerOptions& options)
{
    SessionSettings settings;
    settings.assetDir = options.assetDir.empty() ? defaultAssetDir() : options.assetDir;
    settings.profilePath = options.profilePath.empty() ? defaultProfilePath() : options.profilePath;
    settings.createProfileFolder = options.profilePath.empty();
    settings.seed = options.seed;
    settings.startLevel = options.level;
    settings.installedApps = options.installedApps;
    settings.echoLevel = options.verbose ? eng::LogLevel::Info : eng::LogLevel::Warning;
    // A window keeps the device's clock; a headless run's hours are its frames'.
    settings.clockFollowsFrames = options.headless;
    if (!options.headless) settings.audio = eng::createMixerAudioDevice();
    return settings;
}

// Coins as the labels show them.
long long shownCoins(double coins)
{
    return wholeCoins(coins);
}

// Ends a run between two spins, never inside one, so it played the spins asked and no
// more.
bool spinsAreOver(const SpinTracker& spins, int wanted)
{
    return !spins.inSpin() && spins.spins().size() >= static_cast<size_t>(wanted);
}

// A spin line reports what the profile holds; while the file lacks some change, it says so.
void printSpin(const SpinRecord& spin)
{
    const bool saved = !eng::SettingsStore::current().hasUnsavedChanges();
    std::printf("spin %d: level %d, bet %lld, win %lld, coins %lld, gems %lld, level-up %s%s\n", spin.number, spin.level,
                shownCoins(spin.bet), shownCoins(spin.win), shownCoins(spin.coins), shownCoins(spin.gems),
                spin.levelsGained > 0 ? "yes" : "no", saved ? "" : ", not saved");
    std::fflush(stdout);
}

/// The run's books from the coin meters; true when they close.
bool printLedger()
{
    DataCenter* data = DataCenter::getInst();
    const SCoinLedger ledger =
        SCoinLedger::since(data->getOpeningCoins(), data->getOpeningMeters(), data->getUserInfo()->getCoins());
    const bool closes = ledger.closes();
    std::printf("ledger: %s (%s)\n", ledger.describe().c_str(), closes ? "closes" : "does not close");
    return closes;
}

// The last frame as a PNG: an off-screen frame is there already, a window's is read back
// while the next frame is drawn.
bool saveLastFrame(GameSession& session, bool headless, const std::string& path)
{
    if (!session.app().saveScreenshot(path)) return false;
    // This frame comes after the loop and is not in the frame count, but an exception in it still
    // shows in the summary, which is printed later.
    if (!headless) session.frame();
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

/// The summary, ledger, gems, features, health and timing lines; false when the ledger does
/// not close.
bool printSummary(GameSession& session, bool headless, int64_t frames, double wallSeconds, const LongestFrame& longest,
                  const GemSpending& gems, double gemsAtStart)
{
    SpinTracker& spins = session.spins();
    UserInfo* user = DataCenter::getInst()->getUserInfo();
    std::printf("summary: %zu spins, level %d, coins %lld, gems %lld, player level %d, seed %ld\n", spins.spins().size(),
                DataCenter::getInst()->getLevelData()->getCurLevel(), shownCoins(user->getCoins()),
                shownCoins(user->getGems()), user->getLV(), session.seed());
    const bool closes = printLedger();
    std::printf("%s\n", gems.describe(shownCoins(gemsAtStart), shownCoins(user->getGems())).c_str());
    std::printf("features: %s\n", PlayCounters::getInst()->describe().c_str());
    std::printf("health: missing files %d, message boxes %d, frame errors %d, refused flows %d, unknown flow words %d",
                session.missingFiles(), session.messageBoxes(), session.hasThrown() ? 1 : 0, session.refusedFlows(),
                session.unknownFlowWords());
    for (const eng::DamagedFile& damaged : eng::SettingsStore::current().damagedFiles())
        std::printf(", damaged profile %s kept as %s", damaged.path.c_str(), damaged.keptAs.c_str());
    std::printf("\n");
    const double fps = wallSeconds > 0.0 ? static_cast<double>(frames) / wallSeconds : 0.0;
    std::printf("timing: %s, %" PRId64 " frames (%.1f s of game time) in %.2f s of wall time, %.1f frames per second%s\n",
                headless ? "headless" : "window", frames, static_cast<double>(frames) / 60.0, wallSeconds, fps,
                longest.describe().c_str());
    for (const std::string& name : eng::FileUtils::instance().missedNames()) std::printf("missing: %s\n", name.c_str());
    if (session.hasThrown()) std::printf("frame error: %s\n", session.thrownMessage().c_str());
    return closes;
}

// The tour's line; a tour that the run's time cut short fails the run (one that stalled has
// said why already). True when it was over.
bool reportTour(const MapTour& tour, int64_t frames, bool stalled)
{
    std::printf("tour: %s, %d cards tapped on %d pages, %d spins each\n", tour.isOver() ? "over" : "not over",
                tour.cardsTapped(), tour.pagesSeen(), tour.spinsPerLevel());
    if (!tour.isOver() && !stalled) {
        std::fprintf(stderr, "slots-orvane: the tour was not over after %.1f s of game time; run longer\n",
                     static_cast<double>(frames) / 60.0);
    }
    return tour.isOver();
}

// The folder of the last-frame screenshot exists before the run starts, so a long run never
// ends in a picture it cannot write.
bool prepareScreenshotFolder(const std::string& screenshot)
{
    const std::filesystem::path folder = std::filesystem::path(screenshot).parent_path();
    if (screenshot.empty() || folder.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) return true;
    std::fprintf(stderr, "slots-orvane: --screenshot: cannot create the folder %s: %s\n", folder.string().c_str(),
                 error.message().c_str());
    return false;
}

// The error of a run the watch ended: how long nothing moved and what the screen and autoplay
// were waiting in.
void reportStall(const GameSession& session, const AutoPlay& autoPlay, double secondsStill)
{
    std::fprintf(stderr,
                 "slots-orvane: the run stalled: no spin was staked or settled for %.0f s of game time (%zu spins "
                 "finished, %s); %s; autoplay %s\n",
                 secondsStill, session.spins().spins().size(), session.spins().inSpin() ? "one under way" : "none under way",
                 describeScreen(session).c_str(), autoPlay.describe().c_str());
}

} // namespace

int runPlayer(const PlayerOptions& options)
{
    if (options.assetDir.empty()) {
        const std::string problem = assetFolderProblem(defaultAssetDir());
        if (!problem.empty()) {
            std::fprintf(stderr, "slots-orvane: the asset folder beside the program: %s; or name one with --assets\n", problem.c_str());
            return kExitRunFailed;
        }
    }
    if (!prepareScreenshotFolder(options.screenshot)) return kExitRunFailed;
    if (!options.headless) {
        const std::string missing = eng::missingDisplay();
        if (!missing.empty()) {
            std::fprintf(stderr, "slots-orvane: %s; run with --headless to play without one\n", missing.c_str());
            return kExitRunFailed;
        }
    }
    std::unique_ptr<eng::Renderer> renderer = createRenderer(options.headless);
    if (!renderer) {
        std::fprintf(stderr, "slots-orvane: %s\n",
                     options.headless ? "cannot create the off-screen surface" : "cannot open a window (no display? try --headless)");
        return kExitRunFailed;
    }
    std::string error;
    std::unique_ptr<GameSession> session = GameSession::start(sessionSettings(options), error);
    if (!session) {
        std::fprintf(stderr, "slots-orvane: %s\n", error.c_str());
        return kExitRunFailed;
    }
    GameApp& app = session->app();
    app.setRenderer(renderer.get());
    session->spins().setListener(printSpin);

    const double headlessSeconds = options.tour ? kDefaultTourSeconds : kDefaultHeadlessSeconds;
    const bool defaultLimit = options.headless && !options.seconds && options.spins == 0;
    const std::optional<double> seconds = defaultLimit ? headlessSeconds : options.seconds;
    const int64_t frameLimit = seconds ? static_cast<int64_t>(*seconds * 60.0 + 0.5) : -1;
    const bool paced = !(options.headless && options.fast);
    FramePacer pacer(app.getAnimationInterval());
    PeriodicScreenshots periodic(options.screenshotEvery, options.screenshotDir);
    AutoPlay autoPlay;
    autoPlay.setPlaysDoubleUps(options.doubleUp);
    autoPlay.setSpendsGems(options.spendGems);
    const double gemsAtStart = DataCenter::getInst()->getUserInfo()->getGems();
    std::optional<MapTour> tour;
    if (options.tour) tour.emplace(options.tourSpins);
    BoostChoice boostChoice(options.boost);
    bool purchased = options.purchaseCoins == 0;
    bool screenshotsOk = true;
    // Headless autoplay has nobody watching: a run that stopped moving ends, failed.
    std::optional<StallWatch> stallWatch;
    if (options.headless && options.autoplay) stallWatch.emplace();
    bool stalled = false;

    const WallClock::time_point wallStart = WallClock::now();
    int64_t frames = 0;
    LongestFrame longest;
    while (frameLimit < 0 || frames < frameLimit) {
        if (!options.headless && !eng::pumpWindowEvents(*renderer)) break;
        longest.begin();
        if (!session->frame()) break;
        ++frames;
        longest.end(frames, session->gameScreen() != nullptr);
        if (!options.headless) app.setFrameSize(renderer->viewport().frameSize());
        if (app.isEnding()) break;
        // The boost is chosen before auto-spin locks the bars.
        if (!boostChoice.done()) {
            boostChoice.update(*session);
        } else if (options.autoplay) {
            autoPlay.update(*session);
        }
        if (options.spins > 0 && spinsAreOver(session->spins(), options.spins)) break;
        if (stallWatch && stallWatch->afterFrame(session->spins().spins().size(), session->spins().inSpin())) {
            reportStall(*session, autoPlay, stallWatch->secondsStill());
            stalled = true;
            break;
        }
        if (tour && boostChoice.done()) {
            tour->update(*session, autoPlay);
            if (tour->isOver()) break;
        }
        if (!purchased && session->gameScreen()) {
            session->host().simulateCoinPurchase(options.purchaseCoins);
            purchased = true;
        }
        screenshotsOk = periodic.afterFrame(app, frames) && screenshotsOk;
        if (paced) pacer.waitForNextFrame();
    }
    const double wallSeconds = std::chrono::duration<double>(WallClock::now() - wallStart).count();

    if (!options.screenshot.empty() && !session->hasThrown()) {
        if (saveLastFrame(*session, options.headless, options.screenshot)) {
            std::printf("screenshot: %s\n", options.screenshot.c_str());
        } else {
            std::fprintf(stderr, "slots-orvane: cannot write the screenshot %s\n", options.screenshot.c_str());
            screenshotsOk = false;
        }
    }
    if (!purchased) {
        std::fprintf(stderr, "slots-orvane: the purchase of %d coins was not delivered: the run ended before the game screen was up\n",
                     options.purchaseCoins);
    }
    const bool toured = !tour || reportTour(*tour, frames, stalled);
    const std::string boostFailure = boostChoice.failure();
    if (!boostFailure.empty()) std::fprintf(stderr, "slots-orvane: --boost %d: %s\n", options.boost, boostFailure.c_str());
    const bool booksClose =
        printSummary(*session, options.headless, frames, wallSeconds, longest, autoPlay.gemSpending(), gemsAtStart);
    const bool healthy = booksClose && !session->hasThrown() && session->missingFiles() == 0 && session->messageBoxes() == 0 &&
                         session->refusedFlows() == 0 && session->unknownFlowWords() == 0;
    // The game must let go of the renderer before it is destroyed.
    app.setRenderer(nullptr);
    session.reset();
    return healthy && !stalled && screenshotsOk && purchased && toured && boostFailure.empty() ? kExitOk : kExitRunFailed;
}
