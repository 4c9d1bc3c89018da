// The probe's frame loop and accounting, and the parent's spawning and medians.
#include "StartupProbe.h"

#include "MidSpinGame.h"
#include "RecordingRenderer.h"

#include "app/GameApp.h"
#include "screen/CurrentGameScreen.h"

#include "engine/base/CpuTime.h"
#include "engine/render/Image.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/OffscreenRenderer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

// Measures a game start in a process of its own and hands the figures over a pipe. In the child,
// runStartupProbe() boots a session in a scratch folder, runs frames until the game screen is up,
// prints one line of figures and tells by its exit status whether it got there. In the parent,
// measureStartup() starts this same executable with the probe option, one child after another, and
// forms medians once all have succeeded.
extern char** environ;

namespace framebench {
namespace {

constexpr long kProbeSeed = 424242;
// Game time allowed from the boot to the game screen.
constexpr int kFrameLimit = 10 * 60;

double ms(double seconds)
{
    return seconds * 1000.0;
}

std::string ownExecutable()
{
    // readlink() adds no terminating zero, so the string is built from the returned length.
    // Failure gives an empty path, which measureStartup() reports as a failed probe.
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), static_cast<size_t>(length)) : std::string();
}

// Runs the probe child with a fixed argument vector and returns what it printed.
bool runChild(const std::string& exe, int level, std::string& output)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output goes into the pipe; the child's error messages still reach the parent's
    // standard error.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string levelArg = std::to_string(level);
    char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(kStartupProbeOption),
                    const_cast<char*>(levelArg.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, exe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the read loop would never see the end of the output.
    close(pipeEnds[1]);
    if (spawned == 0) {
        char buffer[512];
        ssize_t got = 0;
        while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    if (spawned != 0) return false;
    int status = 0;
    // Waiting comes after reading to the end, so a child cannot hang on a full pipe while the
    // parent waits for it.
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::map<std::string, double> parseFigures(const std::string& line)
{
    std::map<std::string, double> figures;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        const size_t equals = word.find('=');
        if (equals == std::string::npos) continue;
        // The word "cpu_ms=12.500" becomes key cpu_ms with value 12.5; words without an equals
        // sign are skipped.
        figures[word.substr(0, equals)] = std::atof(word.c_str() + equals + 1);
    }
    return figures;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Needs at least one value. 3, 1, 2 give 2, and 1, 2, 3, 10 give 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

int runStartupProbe(int level)
{
    const auto wallStart = std::chrono::steady_clock::now();
    // Read before any other work, so it holds what the process spent on getting here.
    const double cpuAtMain = eng::processCpuSeconds();
    ScratchFolder folder;
    auto target = eng::OffscreenRenderer::create(kFrameWidth, kFrameHeight);
    if (!folder.ok() || !target) return 1;
    RecordingRenderer renderer(*target);
    std::string error;
    std::unique_ptr<GameSession> session = GameSession::start(benchSettings(folder.file("profile.db"), kProbeSeed, level), error);
    if (!session) {
        std::fprintf(stderr, "frame_bench: %s\n", error.c_str());
        return 1;
    }
    session->app().setRenderer(&renderer);

    double buildCpu = 0.0;
    bool built = false;
    for (int frame = 0; frame < kFrameLimit && !session->gameScreen(); ++frame) {
        const double cpuBefore = eng::threadCpuSeconds();
        const double drawBefore = renderer.cpuSeconds();
        const double decodeBefore = eng::threadDecodeStats().cpuSeconds;
        // A failed frame ends the loop; the figures are still printed, but the exit status is 1
        // unless the game screen is up.
        if (!session->frame()) break;
        if (!built && currentGameScreen()) {
            built = true;
            // Taken once, for the first frame after which a current game screen exists. Of 50 ms
            // in that frame, 8 drawing and 12 decoding on this thread leave 30 for building.
            buildCpu = eng::threadCpuSeconds() - cpuBefore - (renderer.cpuSeconds() - drawBefore) -
                       (eng::threadDecodeStats().cpuSeconds - decodeBefore);
        }
    }
    const double processCpu = eng::processCpuSeconds();
    const double mainCpu = eng::threadCpuSeconds();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const bool reached = session->gameScreen() != nullptr;
    const eng::DecodeStats decodes = eng::decodeStats();
    const eng::DecodeStats mainDecodes = eng::threadDecodeStats();
    std::printf("cpu_ms=%.3f main_ms=%.3f to_main_ms=%.3f wall_ms=%.3f draw_ms=%.3f frames=%d decode_ms=%.3f "
                "decode_main_ms=%.3f pictures=%ld build_ms=%.3f\n",
                ms(processCpu), ms(mainCpu), ms(cpuAtMain), ms(wall), ms(renderer.cpuSeconds()), renderer.frames(),
                ms(decodes.cpuSeconds), ms(mainDecodes.cpuSeconds), decodes.pictures, ms(buildCpu));
    std::fflush(stdout);
    // The app gives up its pointer to the local renderer before the session, and after it the
    // renderer, go out of scope.
    session->app().setRenderer(nullptr);
    return reached ? 0 : 1;
}

std::map<std::string, double> measureStartup(int level, int probes, std::string& error)
{
    const std::string exe = ownExecutable();
    std::map<std::string, std::vector<double>> samples;
    for (int i = 0; i < probes; ++i) {
        std::string output;
        // One failed probe discards the samples gathered so far, so each median rests on the full
        // number of probes.
        if (exe.empty() || !runChild(exe, level, output)) {
            error = "a start-up probe failed";
            return {};
        }
        for (const auto& [key, value] : parseFigures(output)) samples[key].push_back(value);
    }
    std::map<std::string, double> medians;
    // Each figure gets its own median, possibly from different probes, so the parts need not add
    // up to the total.
    for (const auto& [key, values] : samples) medians[key] = median(values);
    return medians;
}

} // namespace framebench
