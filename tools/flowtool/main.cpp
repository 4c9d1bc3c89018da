// flowtool: the flow designers' command. `check` loads .flow files with the game's own
// loader and reports what it would silently ignore and what the slot game relies on;
// `dot` and `svg` draw a flow's graph.
#include "FlowDot.h"
#include "FlowFindings.h"
#include "SvgRender.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>

namespace {

constexpr int kClean = 0;
constexpr int kFindings = 1;
constexpr int kUnreadable = 2;

int usage()
{
    std::fprintf(stderr, "usage: flowtool check FILE...\n"
                         "       flowtool dot FILE\n"
                         "       flowtool svg FILE OUT.svg\n");
    return kUnreadable;
}

bool load(const std::string& path, SFlowFile& file)
{
    if (loadFlowFile(path, file)) return true;
    std::fprintf(stderr, "%s: cannot read the file\n", path.c_str());
    return false;
}

// Prints the findings of one file in row order; returns how many there were.
size_t reportFile(const SFlowFile& file)
{
    std::vector<SFlowFinding> findings = checkRows(file);
    for (auto* check : {&checkSpinPaths, &checkWaits}) {
        std::vector<SFlowFinding> more = check(file);
        findings.insert(findings.end(), more.begin(), more.end());
    }
    std::stable_sort(findings.begin(), findings.end(), [](const SFlowFinding& a, const SFlowFinding& b) { return a.row < b.row; });
    for (const SFlowFinding& finding : findings) {
        if (finding.row < 0) {
            std::printf("%s: %s\n", file.path.c_str(), finding.text.c_str());
        } else {
            const size_t row = static_cast<size_t>(finding.row);
            const int line = row < file.rowLines.size() ? file.rowLines[row] : 0;
            std::printf("%s:%d: row %zu: %s\n", file.path.c_str(), line, row + 1, finding.text.c_str());
        }
    }
    std::printf("%s: %zu finding%s\n", file.path.c_str(), findings.size(), findings.size() == 1 ? "" : "s");
    return findings.size();
}

int check(int count, char** paths)
{
    int status = kClean;
    for (int i = 0; i < count; ++i) {
        SFlowFile file;
        if (!load(paths[i], file)) {
            status = kUnreadable;
            continue;
        }
        if (reportFile(file) > 0 && status == kClean) status = kFindings;
    }
    return status;
}

int dot(const char* path)
{
    SFlowFile file;
    if (!load(path, file)) return kUnreadable;
    std::fputs(flowToDot(file).c_str(), stdout);
    return kClean;
}

int svg(const char* path, const char* outputPath)
{
    SFlowFile file;
    if (!load(path, file)) return kUnreadable;
    // A dot that dies early must show up as its exit status, not kill this process.
    std::signal(SIGPIPE, SIG_IGN);
    std::string error;
    if (!renderSvg(flowToDot(file), outputPath, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kUnreadable;
    }
    return kClean;
}

} // namespace

int main(int argc, char** argv)
{
    // The tool reports unreadable files itself; the engine's file warnings would repeat it.
    eng::setLogLevel(eng::LogLevel::Error);
    if (argc < 3) return usage();
    const std::string command = argv[1];
    if (command == "check") return check(argc - 2, argv + 2);
    if (command == "dot" && argc == 3) return dot(argv[2]);
    if (command == "svg" && argc == 4) return svg(argv[2], argv[3]);
    return usage();
}
