// Fuzz target for the .flow loader: any bytes must load without crashing or leaking
// into a graph whose every edge ends at a node of the same flow, with conditional edges
// in priority order. The flow is a local object, so everything it loaded is freed with it.
#include "ExcelReader.h"
#include "ZKFlow.h"
#include "ZKFlowLoader.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ExcelReader table(kFlowCellSeparator, kFlowRowSeparators);
    table.openText(std::string_view(reinterpret_cast<const char*>(data), size));
    ZKFlow flow;
    flow.init("fuzz.flow", nullptr);
    loadFlowTable(flow, table);
    checkGraph(flow);
    return 0;
}
