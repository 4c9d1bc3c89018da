// Checks that a traveller waits where the delegate will send a trigger: after the commands
// of the vocabulary that answer with one, after an engine timer, and that kill and merge
// nodes have the edges they go on along.
//
// From the command's node the walk is followed along solid edges to every place it can
// stop; there the traveller must be armed on a dashed edge of an expected trigger. At a
// plain fork it is enough that the parent or one of the children waits.
#include "flow/ZKFlowChecks.h"

#include <set>
#include <utility>

namespace {

bool hasElse(const ZKFlowNode* node)
{
    for (const ZKFlowBranchLine* line : node->getBranchLines()) {
        if (line->getCondition() == kFlowElse) return true;
    }
    return false;
}

// Follows the walk from one command node; remembers the first place it stops unarmed
// or armed on the wrong trigger.
class WaitSearch {
public:
    explicit WaitSearch(const std::vector<std::string>& wanted) : triggers(wanted) {}

    /// True when every stop after `node` waits on one of the triggers.
    bool waits(const ZKFlowNode* node, const ZKFlowBlockLine* armed)
    {
        if (!seen.insert({node, armed}).second) return true;
        if (!node->getBlockLines().empty()) armed = node->getBlockLines().front();
        const auto& plain = node->getPlainNextNodes();
        const auto& branches = node->getBranchLines();
        if (plain.size() >= 2) {
            if (isWanted(armed)) return true;
            for (const ZKFlowNode* child : plain) {
                if (waits(child, nullptr)) return true;
            }
            return fail(node, armed);
        }
        if (plain.empty() && (branches.empty() || !hasElse(node)) && !isWanted(armed)) return fail(node, armed);
        for (const ZKFlowNode* next : plain) {
            if (!waits(next, armed)) return false;
        }
        for (const ZKFlowBranchLine* line : branches) {
            if (!waits(line->getNextNode(), armed)) return false;
        }
        return true;
    }

    const ZKFlowNode* stopNode = nullptr;
    const ZKFlowBlockLine* stopArmed = nullptr;

private:
    bool isWanted(const ZKFlowBlockLine* armed) const
    {
        if (!armed) return false;
        for (const std::string& trigger : triggers) {
            if (armed->getScript() == trigger) return true;
        }
        return false;
    }

    bool fail(const ZKFlowNode* node, const ZKFlowBlockLine* armed)
    {
        if (!stopNode) {
            stopNode = node;
            stopArmed = armed;
        }
        return false;
    }

    const std::vector<std::string>& triggers;
    std::set<std::pair<const ZKFlowNode*, const ZKFlowBlockLine*>> seen;
};

std::string orList(const std::vector<std::string>& words)
{
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) text += (i == 0 ? "" : " or ") + quoted(words[i]);
    return text;
}

void checkWaitAfter(const SFlowFile& file, const ZKFlowNode* node, const std::vector<std::string>& triggers,
                    std::vector<SFlowFinding>& out)
{
    WaitSearch search(triggers);
    if (search.waits(node, nullptr)) return;
    std::string where = search.stopNode == node ? "stops there" : "can stop at " + nodeRef(file, search.stopNode);
    std::string armed = search.stopArmed ? "armed on " + quoted(search.stopArmed->getScript()) : "armed on no dashed edge";
    out.push_back({file.rowOf(node), "after " + quoted(node->getScriptName()) + " at " + nodeRef(file, node) + " the flow " + where +
                                         " " + armed + ", but it must wait for " + orList(triggers) + "."});
}

} // namespace

std::vector<SFlowFinding> checkWaits(const SFlowFile& file, const ZKFlowVocabulary& vocabulary)
{
    std::vector<SFlowFinding> out;
    for (const ZKFlowNode* node : file.flow->getNodes()) {
        const std::string& script = node->getScriptName();
        for (const SFlowWait& wait : vocabulary.waits) {
            if (script == wait.command) checkWaitAfter(file, node, wait.triggers, out);
        }
        if (script.find(kFlowCreateTimer) != std::string::npos) {
            if (node->getArgs().size() < 2) {
                out.push_back({file.rowOf(node), nodeRef(file, node) + " runs " + quoted(kFlowCreateTimer) +
                                                     " without both a delay in milliseconds and a trigger name."});
            } else {
                checkWaitAfter(file, node, {node->getArgs()[1]}, out);
            }
        } else if (script.find(kFlowKillOther) != std::string::npos) {
            if (node->getPlainNextNodes().empty()) {
                out.push_back({file.rowOf(node), nodeRef(file, node) + " runs " + quoted(kFlowKillOther) +
                                                     " but has no plain edge out, so the traveller that takes over stops there."});
            }
        } else if (script.find(kFlowMergeOther) != std::string::npos) {
            if (node->getBlockLines().empty()) {
                out.push_back({file.rowOf(node), nodeRef(file, node) + " runs " + quoted(kFlowMergeOther) +
                                                     " but has no dashed edge, so the joined run has nowhere to go on."});
            }
        }
    }
    return out;
}
