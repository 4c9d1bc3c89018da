// frame_bench: what a frame and a start cost in the real game, headless, on every level.
//
//   floor                  a full-frame memory copy of the 1136 × 640 surface (the bandwidth floor)
//   fade_veil / modulate   a frame of the fade over a still screen through the engine (the
//                          veil over the cached layer), against a colour modulation of the
//                          whole frame with raw SDL (SDL_BLENDMODE_MOD)
//   level:N/raw_sdl        one mid-spin frame's recorded draw calls replayed as raw SDL calls,
//                          each with the blend mode the engine chose for it, RGBA32 pictures
//                          and frame (what a program loading RGBA pictures gets)
//   level:N/raw_sdl_argb   the same replay with ARGB8888 pictures and frame, the engine's format
//   level:N/draw           the same frame drawn whole by the engine (cached layer off):
//                          x_raw = draw ÷ raw_sdl, x_raw_argb = draw ÷ raw_sdl_argb,
//                          x_floor = draw ÷ floor; differing_pixels against the ARGB replay
//   level:N/spin           1200 frames of play from there on (after 60 not timed), one update
//                          each, drawn as the player draws them (cached layer on); the
//                          figures cover the frames the reels spin in, x_floor their mean ÷
//                          floor, all_* every frame. Every frame is also drawn whole into a
//                          second frame: cached_differing_pixels / _frames count where the
//                          two differ (0 is right), redrawn_share is the part drawn again.
//   level:N/update         one frame of game time without drawing, autoplay running
//   startup/level:N        process start → first game-screen frame, CPU ms (median of
//                          child processes) with the shares of drawing, decoding, building
//
// Every frame figure is CPU time of the rendering thread, timed frame by frame: ms is the
// mean, p50_ms / p99_ms / max_ms the median, the 99th percentile and the longest frame. It
// reports; it asserts nothing.
#include "FrameTimes.h"
#include "MidSpinGame.h"
#include "PixelDiff.h"
#include "RawSdlFrame.h"
#include "RecordingRenderer.h"
#include "StartupProbe.h"

#include "engine/base/CpuTime.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace framebench {
namespace {

constexpr int kLevels = 5;
constexpr int kStartupProbes = 7;
constexpr int kGameStartLevel = 0;
constexpr int kSpinFrames = 1200;
// Frames played and drawn before the spin figures start: the whole frames that follow the
// cached layer being turned back on after the whole-frame figure are not part of play.
constexpr int kWarmUpFrames = 60;
constexpr size_t kFrameBytes = static_cast<size_t>(kFrameWidth) * kFrameHeight * 4;

// Set by the benchmarks registered first, so later ones can report ratios to them.
double floorSeconds = 0.0;
double modulateSeconds = 0.0;

// One level at its mid-spin frame, with that frame recorded and converted for raw SDL.
struct LevelFrame {
    std::unique_ptr<MidSpinGame> game;
    std::unique_ptr<RawSdlFrame> raw;
    std::unique_ptr<RawSdlFrame> rawArgb;
    size_t calls = 0;
    size_t differingPixels = 0;
    size_t differingPixelsRgba = 0;
    double rawSeconds = 0.0;
    double rawArgbSeconds = 0.0;
};

// Only one game can run in a process: the level being measured.
std::unique_ptr<LevelFrame> current;

LevelFrame* frameOf(int level, benchmark::State& state)
{
    if (current && current->game->level() == level) return current.get();
    current.reset();
    std::string error;
    auto frame = std::make_unique<LevelFrame>();
    frame->game = MidSpinGame::start(level, error);
    if (!frame->game) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    eng::OffscreenRenderer& target = frame->game->renderer();
    RecordingRenderer recorder(target);
    // First uploads and scaled copies are not part of a frame; the recorded frame is drawn whole.
    frame->game->drawFrame(target);
    target.setCachedLayerEnabled(false);
    recorder.recordNextFrame();
    frame->game->drawFrame(recorder);
    target.setCachedLayerEnabled(true);
    frame->calls = recorder.recording().calls().size();
    frame->raw = std::make_unique<RawSdlFrame>(recorder.recording(), kFrameWidth, kFrameHeight, SDL_PIXELFORMAT_RGBA32);
    frame->rawArgb =
        std::make_unique<RawSdlFrame>(recorder.recording(), kFrameWidth, kFrameHeight, SDL_PIXELFORMAT_ARGB8888);
    if (!frame->raw->ready() || !frame->rawArgb->ready()) {
        state.SkipWithError("no raw SDL surface");
        return nullptr;
    }
    frame->raw->drawFrame();
    frame->rawArgb->drawFrame();
    const eng::Image engineFrame = target.frameImage();
    frame->differingPixels = frame->rawArgb->differingPixels(engineFrame);
    frame->differingPixelsRgba = frame->raw->differingPixels(engineFrame);
    current = std::move(frame);
    return current.get();
}

void memoryCopyFloor(benchmark::State& state)
{
    std::vector<uint8_t> from(kFrameBytes, 0x5a), to(kFrameBytes);
    const FrameTimes times = timeEachIteration(state, [&] {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
    floorSeconds = times.mean();
    times.report(state);
}

void modulateFrame(benchmark::State& state)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError("no SDL surface");
        return;
    }
    SDL_SetRenderDrawColor(renderer, 128, 128, 128, 255);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_MOD);
    const FrameTimes times = timeEachIteration(state, [&] {
        SDL_RenderFillRect(renderer, nullptr);
        SDL_RenderFlush(renderer);
    });
    modulateSeconds = times.mean();
    times.report(state);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

void fadeVeil(benchmark::State& state)
{
    auto renderer = eng::OffscreenRenderer::create(kFrameWidth, kFrameHeight);
    if (!renderer) {
        state.SkipWithError("no off-screen surface");
        return;
    }
    // A fade over a still screen, as the player draws it: a full-frame picture under a veil
    // whose alpha changes every frame (the picture comes from the cached layer).
    eng::Texture* backdrop =
        eng::Texture::create(eng::Image::filled(kFrameWidth, kFrameHeight, eng::Color4B(90, 60, 30, 255)));
    const float w = static_cast<float>(kFrameWidth), h = static_cast<float>(kFrameHeight);
    int frame = 0;
    auto drawFrame = [&] {
        const eng::Color4B veil(0, 0, 0, static_cast<uint8_t>(1 + frame++ % 254));
        const eng::ColorVertex v[6] = {{{0.f, 0.f}, veil}, {{w, 0.f}, veil}, {{w, h}, veil},
                                       {{0.f, 0.f}, veil}, {{w, h}, veil}, {{0.f, h}, veil}};
        renderer->beginFrame(eng::Color4B(0, 0, 0, 255));
        renderer->drawTexturedQuad(*backdrop, eng::Rect(0.f, 0.f, w, h), eng::Rect(0.f, 0.f, w, h),
                                   eng::AffineTransform::identity(), eng::Color4B(255, 255, 255, 255));
        renderer->drawColorTriangles(v, 6, eng::AffineTransform::identity(), eng::BlendMode::Alpha);
        renderer->endFrame();
    };
    for (int i = 0; i < 3; ++i) drawFrame(); // the cached layer is kept
    const FrameTimes times = timeEachIteration(state, drawFrame);
    times.report(state);
    if (modulateSeconds > 0.0) state.counters["x_modulate"] = times.mean() / modulateSeconds;
    if (floorSeconds > 0.0) state.counters["x_floor"] = times.mean() / floorSeconds;
    backdrop->release();
}

void rawSdl(benchmark::State& state, int level, bool argb)
{
    LevelFrame* frame = frameOf(level, state);
    if (!frame) return;
    RawSdlFrame& raw = argb ? *frame->rawArgb : *frame->raw;
    const FrameTimes times = timeEachIteration(state, [&] { raw.drawFrame(); });
    (argb ? frame->rawArgbSeconds : frame->rawSeconds) = times.mean();
    times.report(state);
    state.counters["commands"] = static_cast<double>(raw.commandCount());
}

void engineDraw(benchmark::State& state, int level)
{
    LevelFrame* frame = frameOf(level, state);
    if (!frame) return;
    MidSpinGame& game = *frame->game;
    game.renderer().setCachedLayerEnabled(false);
    const FrameTimes times = timeEachIteration(state, [&] { game.drawFrame(game.renderer()); });
    game.renderer().setCachedLayerEnabled(true);
    times.report(state);
    if (frame->rawSeconds > 0.0) state.counters["x_raw"] = times.mean() / frame->rawSeconds;
    if (frame->rawArgbSeconds > 0.0) state.counters["x_raw_argb"] = times.mean() / frame->rawArgbSeconds;
    if (floorSeconds > 0.0) state.counters["x_floor"] = times.mean() / floorSeconds;
    state.counters["calls"] = static_cast<double>(frame->calls);
    state.counters["differing_pixels"] = static_cast<double>(frame->differingPixels);
    state.counters["differing_pixels_rgba"] = static_cast<double>(frame->differingPixelsRgba);
}

void spin(benchmark::State& state, int level)
{
    LevelFrame* frame = frameOf(level, state);
    if (!frame) return;
    MidSpinGame& game = *frame->game;
    auto whole = eng::OffscreenRenderer::create(kFrameWidth, kFrameHeight);
    if (!whole) {
        state.SkipWithError("no off-screen surface");
        return;
    }
    whole->setCachedLayerEnabled(false);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        if (!game.updateFrame()) break;
        game.drawFrame(game.renderer());
    }
    FrameTimes spinning, all;
    size_t differingPixels = 0, differingFrames = 0, frames = 0;
    double redrawn = 0.0;
    bool failed = false;
    for (auto _ : state) {
        failed = !game.updateFrame() || failed;
        const double start = eng::threadCpuSeconds();
        game.drawFrame(game.renderer());
        const double seconds = eng::threadCpuSeconds() - start;
        state.SetIterationTime(seconds);
        all.add(seconds);
        if (game.isSpinning()) {
            spinning.add(seconds);
            redrawn += static_cast<double>(game.renderer().stats().redrawnPixels);
        }
        game.drawFrame(*whole);
        const size_t differing = countDifferingPixels(game.renderer().frameImage(), whole->frameImage());
        differingPixels += differing;
        differingFrames += differing > 0;
        ++frames;
    }
    if (failed) state.SkipWithError("a frame threw");
    spinning.report(state);
    all.report(state, "all_");
    if (floorSeconds > 0.0) {
        state.counters["x_floor"] = spinning.mean() / floorSeconds;
        state.counters["p99_x_floor"] = spinning.quantile(0.99) / floorSeconds;
    }
    state.counters["spinning_frames"] = static_cast<double>(spinning.count());
    if (spinning.count() > 0) {
        const double framePixels = static_cast<double>(kFrameWidth) * kFrameHeight;
        state.counters["redrawn_share"] = redrawn / static_cast<double>(spinning.count()) / framePixels;
    }
    state.counters["cached_differing_pixels"] = static_cast<double>(differingPixels);
    state.counters["cached_differing_frames"] = static_cast<double>(differingFrames);
    state.counters["frames"] = static_cast<double>(frames);
}

void update(benchmark::State& state, int level)
{
    LevelFrame* frame = frameOf(level, state);
    if (!frame) return;
    MidSpinGame& game = *frame->game;
    bool failed = false;
    const FrameTimes times = timeEachIteration(state, [&] { failed = !game.updateFrame() || failed; });
    if (failed) state.SkipWithError("a frame threw");
    times.report(state);
}

void startup(benchmark::State& state, int level)
{
    current.reset();
    std::map<std::string, double> figures;
    std::string error;
    for (auto _ : state) {
        figures = measureStartup(level, kStartupProbes, error);
        if (figures.empty()) break;
    }
    if (figures.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (const auto& [key, value] : figures) state.counters[key] = value;
}

void registerAll()
{
    benchmark::RegisterBenchmark("floor", memoryCopyFloor)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("modulate", modulateFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("fade_veil", fadeVeil)->Unit(benchmark::kMicrosecond);
    for (int level = 1; level <= kLevels; ++level) {
        const std::string name = "level:" + std::to_string(level);
        benchmark::RegisterBenchmark((name + "/raw_sdl").c_str(), rawSdl, level, false)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "/raw_sdl_argb").c_str(), rawSdl, level, true)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "/draw").c_str(), engineDraw, level)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "/spin").c_str(), spin, level)
            ->Iterations(kSpinFrames)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "/update").c_str(), update, level)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("startup/game-start", startup, kGameStartLevel)->Iterations(1)->Unit(benchmark::kMillisecond);
    for (int level = 1; level <= kLevels; ++level) {
        benchmark::RegisterBenchmark(("startup/level:" + std::to_string(level)).c_str(), startup, level)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace
} // namespace framebench

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], framebench::kStartupProbeOption) == 0) {
        return framebench::runStartupProbe(std::atoi(argv[2]));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    framebench::registerAll();
    benchmark::RunSpecifiedBenchmarks();
    framebench::current.reset();
    benchmark::Shutdown();
    return 0;
}
