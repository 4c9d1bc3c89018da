// frame_bench: what a frame and a start cost in the real game, headless, on every level.
//
//   floor                  a full-frame memory copy of the 1136 × 640 surface (the bandwidth floor)
//   fade_veil / modulate   the fade's full-frame veil through the engine, against a colour
//                          modulation of the whole frame with raw SDL (SDL_BLENDMODE_MOD)
//   level:N/raw_sdl        one mid-spin frame's recorded draw calls replayed as raw SDL calls
//   level:N/draw           the same frame drawn by the engine; x_raw = draw ÷ raw_sdl,
//                          x_floor = draw ÷ floor, differing_pixels against the replay
//   level:N/update         one frame of game time without drawing, autoplay running
//   startup/level:N        process start → first game-screen frame, CPU ms (median of
//                          child processes) with the shares of drawing, decoding, building
//
// Times are the rendering thread's CPU time. It reports; it asserts nothing.
#include "MidSpinGame.h"
#include "RawSdlFrame.h"
#include "RecordingRenderer.h"
#include "StartupProbe.h"

#include "engine/base/CpuTime.h"
#include "engine/render/OffscreenRenderer.h"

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
constexpr size_t kFrameBytes = static_cast<size_t>(kFrameWidth) * kFrameHeight * 4;

// Set by the benchmarks registered first, so later ones can report ratios to them.
double floorSeconds = 0.0;
double modulateSeconds = 0.0;

// Runs `body` for every benchmark iteration; the rendering thread's CPU seconds per iteration.
template <class Body>
double cpuPerIteration(benchmark::State& state, Body body)
{
    const double start = eng::threadCpuSeconds();
    for (auto _ : state) body();
    return (eng::threadCpuSeconds() - start) / static_cast<double>(state.iterations());
}

// One level at its mid-spin frame, with that frame recorded and converted for raw SDL.
struct LevelFrame {
    std::unique_ptr<MidSpinGame> game;
    std::unique_ptr<RawSdlFrame> raw;
    size_t calls = 0;
    size_t differingPixels = 0;
    double rawSeconds = 0.0;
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
    RecordingRenderer recorder(frame->game->renderer());
    frame->game->drawFrame(frame->game->renderer()); // first uploads are not part of a frame
    recorder.recordNextFrame();
    frame->game->drawFrame(recorder);
    frame->calls = recorder.recording().calls().size();
    frame->raw = std::make_unique<RawSdlFrame>(recorder.recording(), kFrameWidth, kFrameHeight);
    if (!frame->raw->ready()) {
        state.SkipWithError("no raw SDL surface");
        return nullptr;
    }
    frame->raw->drawFrame();
    frame->differingPixels = frame->raw->differingPixels(frame->game->renderer().frameImage());
    current = std::move(frame);
    return current.get();
}

void memoryCopyFloor(benchmark::State& state)
{
    std::vector<uint8_t> from(kFrameBytes, 0x5a), to(kFrameBytes);
    floorSeconds = cpuPerIteration(state, [&] {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
    state.counters["ms"] = floorSeconds * 1e3;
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
    modulateSeconds = cpuPerIteration(state, [&] {
        SDL_RenderFillRect(renderer, nullptr);
        SDL_RenderFlush(renderer);
    });
    state.counters["ms"] = modulateSeconds * 1e3;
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
    const eng::Color4B veil(0, 0, 0, 128);
    const float w = static_cast<float>(kFrameWidth), h = static_cast<float>(kFrameHeight);
    const eng::ColorVertex v[6] = {{{0.f, 0.f}, veil}, {{w, 0.f}, veil}, {{w, h}, veil},
                                   {{0.f, 0.f}, veil}, {{w, h}, veil}, {{0.f, h}, veil}};
    renderer->beginFrame(eng::Color4B(90, 60, 30, 255));
    const double seconds = cpuPerIteration(state, [&] {
        renderer->drawColorTriangles(v, 6, eng::AffineTransform::identity(), eng::BlendMode::Alpha);
        renderer->endFrame();
    });
    state.counters["ms"] = seconds * 1e3;
    if (modulateSeconds > 0.0) state.counters["x_modulate"] = seconds / modulateSeconds;
    if (floorSeconds > 0.0) state.counters["x_floor"] = seconds / floorSeconds;
}

void rawSdl(benchmark::State& state, int level)
{
    LevelFrame* frame = frameOf(level, state);
    if (!frame) return;
    frame->rawSeconds = cpuPerIteration(state, [&] { frame->raw->drawFrame(); });
    state.counters["ms"] = frame->rawSeconds * 1e3;
    state.counters["commands"] = static_cast<double>(frame->raw->commandCount());
}

void engineDraw(benchmark::State& state, int level)
{
    LevelFrame* frame = frameOf(level, state);
    if (!frame) return;
    MidSpinGame& game = *frame->game;
    const double seconds = cpuPerIteration(state, [&] { game.drawFrame(game.renderer()); });
    state.counters["ms"] = seconds * 1e3;
    if (frame->rawSeconds > 0.0) state.counters["x_raw"] = seconds / frame->rawSeconds;
    if (floorSeconds > 0.0) state.counters["x_floor"] = seconds / floorSeconds;
    state.counters["calls"] = static_cast<double>(frame->calls);
    state.counters["differing_pixels"] = static_cast<double>(frame->differingPixels);
}

void update(benchmark::State& state, int level)
{
    LevelFrame* frame = frameOf(level, state);
    if (!frame) return;
    MidSpinGame& game = *frame->game;
    bool failed = false;
    const double seconds = cpuPerIteration(state, [&] { failed = !game.updateFrame() || failed; });
    if (failed) state.SkipWithError("a frame threw");
    state.counters["ms"] = seconds * 1e3;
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
        benchmark::RegisterBenchmark((name + "/raw_sdl").c_str(), rawSdl, level)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "/draw").c_str(), engineDraw, level)->Unit(benchmark::kMicrosecond);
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
