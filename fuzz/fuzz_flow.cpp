// Fuzz target for the .flow loader and the checks the game runs on every flow it loads:
// any bytes must load without crashing or leaking into a graph whose every edge ends at a
// node of the same flow, with conditional edges in priority order, and every finding of the
// checks must name a row of the file. The flows are local objects, so everything they
// loaded is freed with them.
#include "base/ExcelReader.h"
#include "flow/ZKFlow.h"
#include "flow/ZKFlowChecks.h"
#include "flow/ZKFlowLoader.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

bool ownsNode(const ZKFlow& flow, const ZKFlowNode* node)
{
    return node && std::find(flow.getNodes().begin(), flow.getNodes().end(), node) != flow.getNodes().end();
}

void checkGraph(const ZKFlow& flow)
{
    for (ZKFlowNode* node : flow.getNodes()) {
        if (node->getScriptName().find('|') != std::string::npos) __builtin_trap();
        for (const ZKFlowNode* next : node->getPlainNextNodes()) {
            if (!ownsNode(flow, next)) __builtin_trap();
        }
        const std::vector<ZKFlowBranchLine*>& branches = node->getBranchLines();
        for (size_t i = 0; i < branches.size(); ++i) {
            if (!ownsNode(flow, branches[i]->getNextNode())) __builtin_trap();
            if (i > 0 && branches[i - 1]->getPriority() < branches[i]->getPriority()) __builtin_trap();
        }
        for (const ZKFlowBlockLine* block : node->getBlockLines()) {
            if (!ownsNode(flow, block->getNextNode())) __builtin_trap();
        }
        // No delegate: only "else" edges can be taken, and nothing runs.
        for (const ZKFlowNode* next : node->getNextNodeList()) {
            if (!ownsNode(flow, next)) __builtin_trap();
        }
    }
}

// A vocabulary with every kind of rule, so that every check runs.
const ZKFlowVocabulary& vocabulary()
{
    static const ZKFlowVocabulary words = [] {
        ZKFlowVocabulary built;
        built.commands = {"spin", "decide", "end"};
        built.predicates = {"won"};
        built.endCommand = "end";
        built.waits = {{"spin", {"spinEnd"}}};
        built.orders = {{{"decide"}, {"spin"}, "spins", "on a stale grid"}};
        return built;
    }();
    return words;
}

void checkFindings(std::string_view text)
{
    SFlowFile file;
    loadFlowText("fuzz.flow", text, file);
    for (const SFlowFinding& finding : checkFlowFile(file, vocabulary())) {
        if (finding.row >= static_cast<int>(file.rows.size()) || finding.text.empty()) __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ExcelReader table(kFlowCellSeparator, kFlowRowSeparators);
    table.openText(std::string_view(reinterpret_cast<const char*>(data), size));
    ZKFlow flow;
    flow.init("fuzz.flow", nullptr);
    loadFlowTable(flow, table);
    checkGraph(flow);
    checkFindings(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
