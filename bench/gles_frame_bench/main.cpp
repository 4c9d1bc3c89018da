// gles_frame_bench: what a mid-spin frame of every level costs on the OpenGL ES 2 backend,
// headless on Mesa's EGL (the same walk to mid-spin as frame_bench).
//
//   level:N/gles   the frame drawn through GlesRenderer into a pbuffer, glFinish included:
//                  draw_calls and triangles per frame, ms of the rendering thread's CPU
//
// On llvmpipe the GPU is this CPU, so the time is no phone's; the draw calls are what a
// phone's driver would see. It reports; it asserts nothing.
#include "EglContext.h"
#include "MidSpinGame.h"
#include "app/GameApp.h"

#include "engine/base/CpuTime.h"
#include "engine/render/GlesRenderer.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kLevels = 5;

// One context for the process; only one game runs at a time (the level being measured).
EglContext* context(std::string& whyNot)
{
    static std::unique_ptr<EglContext> made = EglContext::create(framebench::kFrameWidth, framebench::kFrameHeight, whyNot);
    return made.get();
}

// A level at its mid-spin frame with the GLES renderer that draws it; the benchmark library
// runs a benchmark more than once, the game boots once per level.
struct LevelFrame {
    int level = 0;
    std::unique_ptr<framebench::MidSpinGame> game;
    std::unique_ptr<eng::GlesRenderer> gles;
};
LevelFrame current;

bool prepare(int level, std::string& error)
{
    if (current.level == level) return true;
    current = LevelFrame();
    if (!context(error)) return false;
    current.game = framebench::MidSpinGame::start(level, error);
    if (!current.game) return false;
    current.gles = eng::GlesRenderer::create(eng::Size(framebench::kFrameWidth, framebench::kFrameHeight));
    if (!current.gles) {
        error = "no GLES renderer on the context";
        return false;
    }
    current.gles->setDesignSize(current.game->session().app().getWinSize());
    current.game->drawFrame(*current.gles); // the first uploads are not part of a frame
    glFinish();
    current.level = level;
    return true;
}

void drawLevel(benchmark::State& state, int level)
{
    std::string error;
    if (!prepare(level, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const double start = eng::threadCpuSeconds();
    for (auto _ : state) {
        current.game->drawFrame(*current.gles);
        glFinish();
    }
    const double seconds = (eng::threadCpuSeconds() - start) / static_cast<double>(state.iterations());
    const eng::RenderStats& stats = current.gles->stats();
    state.counters["ms"] = seconds * 1e3;
    state.counters["draw_calls"] = static_cast<double>(stats.batches);
    state.counters["triangles"] = static_cast<double>(stats.texturedTriangles + stats.colorTriangles);
    state.counters["uploads"] = static_cast<double>(stats.uploads);
}

} // namespace

int main(int argc, char** argv)
{
    for (int level = 1; level <= kLevels; ++level) {
        const std::string name = "level:" + std::to_string(level) + "/gles";
        benchmark::RegisterBenchmark(name.c_str(), drawLevel, level)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    current = LevelFrame(); // the renderer goes while its context is current
    benchmark::Shutdown();
    return 0;
}
