// The cost of a checked flow load (the loader and every check, as the game does when a
// level opens) against the length of the file: the shipped slot flow copied again and again
// into one long chain, each copy's end leading to the next copy's start, so every copy is
// as sound as the shipped one and the file grows without a finding. The complexity line
// Google Benchmark prints (and the time per line) shows whether the cost grows linearly.
#include "flow/ZKFlowChecks.h"
#include "screen/GameFlow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::vector<std::string>> shippedRows()
{
    std::ifstream in(std::string(SLOTS_SOURCE_DIR) + "/assets/SlotFlow.flow");
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::vector<std::string> cells;
        std::istringstream split(line);
        std::string cell;
        while (std::getline(split, cell, ',')) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// `copies` renamed copies of the shipped flow; only the first starts a run and only the
// last ends one.
std::string chainedFlow(int copies)
{
    static const std::vector<std::vector<std::string>> shipped = shippedRows();
    std::string text;
    std::string nodes;
    std::string edges;
    for (int copy = 0; copy < copies; ++copy) {
        const std::string suffix = "_" + std::to_string(copy);
        nodes.clear();
        edges.clear();
        for (const std::vector<std::string>& cells : shipped) {
            if (cells.size() <= 2) {
                std::string script = cells.size() == 2 ? cells[1] : "";
                if ((script == "embed.start" && copy > 0) || (script == "end" && copy + 1 < copies)) script.clear();
                nodes += cells[0] + suffix + (script.empty() ? "" : "," + script) + "\n";
            } else if (cells.size() == 4) {
                edges += "_,_," + cells[2] + suffix + "," + cells[3] + suffix + "\n";
            } else {
                edges += cells[0] + suffix + "," + cells[1] + "," + cells[2] + suffix + "," + cells[3] + suffix + "," +
                         cells[4] + "\n";
            }
        }
        text += nodes;
        if (copy > 0) text += "_,_,end_" + std::to_string(copy - 1) + ",start" + suffix + "\n";
        text += edges;
    }
    return text;
}

void BM_CheckedFlowLoad(benchmark::State& state)
{
    const std::string text = chainedFlow(static_cast<int>(state.range(0)));
    const auto lines = static_cast<int64_t>(std::count(text.begin(), text.end(), '\n'));
    size_t findings = 0;
    for (auto _ : state) {
        SFlowFile file;
        loadFlowText("chain.flow", text, file);
        findings = checkFlowFile(file, GameFlow::vocabulary()).size();
        benchmark::DoNotOptimize(findings);
    }
    if (findings != 0) state.SkipWithError("the chained flow has findings");
    state.SetComplexityN(lines);
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["ns_per_line"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The checks alone, on a file loaded once.
void BM_FlowChecks(benchmark::State& state)
{
    const std::string text = chainedFlow(static_cast<int>(state.range(0)));
    const auto lines = static_cast<int64_t>(std::count(text.begin(), text.end(), '\n'));
    SFlowFile file;
    loadFlowText("chain.flow", text, file);
    for (auto _ : state) benchmark::DoNotOptimize(checkFlowFile(file, GameFlow::vocabulary()).size());
    state.SetComplexityN(lines);
    state.counters["ns_per_line"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// 175 copies are some 20 000 lines; 44 000 some 5 million.
void fileLengths(benchmark::internal::Benchmark* bench)
{
    for (const int copies : {44, 175, 700, 2800, 11000, 44000}) bench->Arg(copies);
    bench->Unit(benchmark::kMillisecond)->Complexity();
}
BENCHMARK(BM_CheckedFlowLoad)->Apply(fileLengths);
BENCHMARK(BM_FlowChecks)->Apply(fileLengths);

} // namespace
