// Flow nodes: script words, edge lists, the choice of the way on, and the engine's own
// commands (timers, killing and merging forked travellers).
#include "flow/ZKFlowNode.h"

#include "flow/ZKFlow.h"
#include "flow/ZKFlowDelegate.h"
#include "flow/ZKFlowLine.h"
#include "flow/ZKFlowScriptCell.h"
#include "flow/ZKFlowTraveller.h"
#include "flow/ZKFlowVocabulary.h"
#include "flow/ZKTimer.h"
#include "engine/base/Log.h"

#include <algorithm>

void ZKFlowNode::init(const std::string& nodeName, const std::string& scriptCell, ZKFlow* owner)
{
    name = nodeName;
    flow = owner;
    args = splitScriptCell(scriptCell);
    scriptName.clear();
    if (!args.empty()) {
        scriptName = std::move(args.front());
        args.erase(args.begin());
    }
}

void ZKFlowNode::addNextNode(ZKFlowNode* node)
{
    if (node) next.push_back(node);
}

void ZKFlowNode::addBranchLine(ZKFlowBranchLine* line)
{
    if (!line) return;
    // After every edge of the same or a higher priority: the list stays sorted without a
    // sort per edge.
    auto place = std::upper_bound(branchLines.begin(), branchLines.end(), line,
                                  [](const ZKFlowBranchLine* a, const ZKFlowBranchLine* b) { return a->getPriority() > b->getPriority(); });
    branchLines.insert(place, line);
}

void ZKFlowNode::addBlockLine(ZKFlowBlockLine* line)
{
    if (line) blockLines.push_back(line);
}

std::vector<ZKFlowNode*> ZKFlowNode::getNextNodeList()
{
    std::vector<ZKFlowNode*> result = next;
    for (ZKFlowBranchLine* line : branchLines) {
        if (line->getNextNode() && line->judge()) {
            result.push_back(line->getNextNode());
            break;
        }
    }
    return result;
}

void ZKFlowNode::execute()
{
    ENG_LOG("flow exectue %s", scriptName.c_str());
    if (scriptName.size() < 2) return;
    if (!isEngineScript(scriptName)) {
        if (ZKFlowDelegate* delegate = flow->getDelegate()) delegate->runScript(scriptName.c_str(), args);
        return;
    }
    if (scriptName.find(kFlowCreateTimer) != std::string::npos) {
        createTimer();
    } else if (scriptName.find(kFlowKillOther) != std::string::npos) {
        killOther();
    } else if (scriptName.find(kFlowMergeOther) != std::string::npos) {
        mergeOther();
    }
}

// The arguments are the delay in milliseconds and the trigger the timer sends.
void ZKFlowNode::createTimer()
{
    const std::string milliseconds = args.size() > 0 ? args[0] : std::string();
    const std::string trigger = args.size() > 1 ? args[1] : std::string();
    float seconds = static_cast<float>(readLeadingInt(milliseconds.c_str()) * 0.001);
    ZKTimer* timer = ZKTimerMgr::getInst()->createTimer(seconds, trigger, flow->getDelegate());
    if (ZKFlowTraveller* traveller = flow->getTraveller(this)) traveller->addTimer(timer);
}

// The parent of the arriving traveller takes over alone from this node's first plain
// successor; every sibling is discarded.
void ZKFlowNode::killOther()
{
    ZKFlowTraveller* traveller = flow->getTraveller(this);
    if (!traveller) return;
    traveller->setEnable(false);
    ZKFlowTraveller* parent = traveller->getParentNode();
    if (!parent) return;
    parent->clearAllChildren();
    parent->start(next.empty() ? nullptr : next.front());
}

// Joins a fork once every child of the parent waits here; the parent goes on along the
// dashed edge the children armed at this node.
void ZKFlowNode::mergeOther()
{
    std::vector<ZKFlowTraveller*> arrived;
    flow->getAllTraveller(this, arrived);
    if (arrived.empty()) return;
    ZKFlowTraveller* parent = arrived.front()->getParentNode();
    if (!parent || parent->getChildrenNum() != arrived.size()) return;
    for (ZKFlowTraveller* traveller : arrived) traveller->setEnable(false);
    ZKFlowNode* continuation = arrived.front()->getBlockNextNode();
    parent->clearAllChildren();
    parent->start(continuation);
}
