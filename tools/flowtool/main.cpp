// flowtool: the flow designers' command. `check` loads .flow files with the game's own
// loader and checks them against the game's own vocabulary, exactly as the game does when
// a level opens; it reports what the game would refuse (errors) and the words it does not
// know (warnings). `dot` and `svg` draw a flow's graph.
#include "FlowDot.h"
#include "screen/GameFlow.h"
#include "SvgRender.h"
#include "flow/ZKFlowChecks.h"

#include "CommandLine.h"
#include "engine/base/Log.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kProgram = "flowtool";

bool load(const std::string& path, SFlowFile& file)
{
    if (loadFlowFile(path, file)) return true;
    cli::fail(kProgram, path + ": cannot read the file");
    return false;
}

std::string counted(size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Prints the findings of one file in row order and a closing line; true when it is clean.
bool reportFile(const SFlowFile& file)
{
    size_t errors = 0;
    size_t warnings = 0;
    for (const SFlowFinding& finding : checkFlowFile(file, GameFlow::vocabulary())) {
        const bool error = finding.kind == EFlowFindingKind::Error;
        SFlowFinding labelled = finding;
        labelled.text = (error ? "error: " : "warning: ") + finding.text;
        std::printf("%s\n", describeFinding(file, labelled).c_str());
        ++(error ? errors : warnings);
    }
    std::string verdict;
    if (errors > 0) verdict = ": the game refuses this file and the level does not open";
    else if (warnings > 0) verdict = ": the game runs it, ignoring the unknown words";
    std::printf("%s: %s, %s%s\n", file.path.c_str(), counted(errors, "error", "errors").c_str(),
                counted(warnings, "warning", "warnings").c_str(), verdict.c_str());
    return errors == 0 && warnings == 0;
}

// Standard output that could not be written (a full disk, a closed pipe) is a failure.
int finishOutput()
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return cli::kExitOk;
    return cli::fail(kProgram, "cannot write the output");
}

int check(const std::vector<std::string>& paths)
{
    bool clean = true;
    for (const std::string& path : paths) {
        SFlowFile file;
        clean = load(path, file) && reportFile(file) && clean;
    }
    const int written = finishOutput();
    return clean ? written : cli::kExitFailure;
}

int dot(const std::string& path)
{
    SFlowFile file;
    if (!load(path, file)) return cli::kExitFailure;
    std::fputs(flowToDot(file).c_str(), stdout);
    return finishOutput();
}

int svg(const std::string& path, const std::string& outputPath)
{
    SFlowFile file;
    if (!load(path, file)) return cli::kExitFailure;
    std::string error;
    if (!renderSvg(flowToDot(file), outputPath, error)) return cli::fail(kProgram, error);
    return cli::kExitOk;
}

} // namespace

int main(int argc, char** argv)
{
    // The tool reports unreadable files itself; the engine's file warnings would repeat it.
    eng::setLogLevel(eng::LogLevel::Error);
    // A reader that goes away, or a dot that dies early, must show up as an exit status,
    // not kill this process.
    std::signal(SIGPIPE, SIG_IGN);

    CLI::App app("Checks and draws the game's .flow files.", kProgram);
    app.require_subcommand(0, 1);
    std::vector<std::string> checkPaths;
    CLI::App* checkCommand = app.add_subcommand("check", "Reports what the game would refuse in each file (errors) and the "
                                                         "words it does not know (warnings); exit status 1 when there are any");
    checkCommand->add_option("FILE", checkPaths, "flow files")->required();
    std::string dotPath;
    CLI::App* dotCommand = app.add_subcommand("dot", "Writes the graph as Graphviz DOT on standard output");
    dotCommand->add_option("FILE", dotPath, "a flow file")->required();
    std::string svgPath;
    std::string svgOutput;
    CLI::App* svgCommand = app.add_subcommand("svg", "Draws the graph into an SVG file with Graphviz");
    svgCommand->add_option("FILE", svgPath, "a flow file")->required();
    svgCommand->add_option("OUT", svgOutput, "the SVG file to write")->required();

    if (std::optional<int> status = cli::parse(app, argc, argv)) return *status;
    if (checkCommand->parsed()) return check(checkPaths);
    if (dotCommand->parsed()) return dot(dotPath);
    if (svgCommand->parsed()) return svg(svgPath, svgOutput);
    return cli::usageError(kProgram, "give a command: check, dot or svg");
}
