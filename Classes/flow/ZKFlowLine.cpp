// Conditional and waiting edges: condition words, priorities and judging.
#include "flow/ZKFlowLine.h"

#include "flow/ZKFlow.h"
#include "flow/ZKFlowDelegate.h"
#include "flow/ZKFlowScriptCell.h"

namespace {
// Stores the ends and words of both edge kinds and decides the conditional ones. A condition is
// kept as written, and script, priority and verdict are each derived from it on demand; "else" is
// matched as a whole word before anything is parsed.
const char* const kElse = "else";
}

void ZKFlowBranchLine::init(const std::string& lineName, const std::string& scriptCell, ZKFlow* owner)
{
    name = lineName;
    flow = owner;
    args = splitScriptCell(scriptCell);
    condition.clear();
    if (!args.empty()) {
        // The first word leaves args, so the judge receives only what follows it. If the split
        // yields no words, the condition stays empty and its priority is 0.
        condition = std::move(args.front());
        args.erase(args.begin());
    }
}

void ZKFlowBranchLine::addNode(ZKFlowNode* fromNode, ZKFlowNode* toNode)
{
    from = fromNode;
    to = toNode;
}

std::string ZKFlowBranchLine::getScript() const
{
    size_t close = condition.find(']');
    // "[2]rich" gives "rich"; a condition without "]" is the predicate as it stands.
    return close == std::string::npos ? condition : condition.substr(close + 1);
}

int ZKFlowBranchLine::getPriority() const
{
    if (condition == kElse) return -1;
    size_t open = condition.find('[');
    // "[2]rich" gives 2 and plain "rich" gives 0, which keeps "else" with its -1 below both.
    return open == std::string::npos ? 0 : readLeadingInt(condition.c_str() + open + 1);
}

bool ZKFlowBranchLine::judge()
{
    if (condition == kElse) return true;
    // Without a delegate nothing can vouch for a predicate, so only "else" leads on.
    ZKFlowDelegate* delegate = flow ? flow->getDelegate() : nullptr;
    return delegate && delegate->judgeScript(getScript().c_str(), args);
}

void ZKFlowBlockLine::init(const std::string& lineName, const std::string& triggerName, ZKFlow* owner)
{
    name = lineName;
    trigger = triggerName;
    flow = owner;
    listening = false;
}

void ZKFlowBlockLine::addNode(ZKFlowNode* fromNode, ZKFlowNode* toNode)
{
    from = fromNode;
    to = toNode;
}
