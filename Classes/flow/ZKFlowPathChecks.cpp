// Whole-run checks: one start node, every run reaching a node running the vocabulary's end
// command, and the vocabulary's order rules (for the slot game: the grid decided before each
// start of the reels).
//
// The walk is followed as the engine runs it: a traveller stays armed on the last dashed
// edge it passed and resumes there when it stops; plain forks start unarmed children,
// and a stop inside a forked child is fine as long as some traveller of the fork goes on.
// Predicates are unknown here, so every conditional edge counts as possible.
#include "flow/ZKFlowChecks.h"

#include <map>
#include <set>
#include <tuple>

namespace {

bool runs(const ZKFlowNode* node, const std::string& word)
{
    return node->getScriptName() == word;
}

bool runsOneOf(const ZKFlowNode* node, const std::vector<std::string>& words)
{
    for (const std::string& word : words) {
        if (runs(node, word)) return true;
    }
    return false;
}


bool hasElse(const ZKFlowNode* node)
{
    for (const ZKFlowBranchLine* line : node->getBranchLines()) {
        if (line->getCondition() == kFlowElse) return true;
    }
    return false;
}

const ZKFlowBlockLine* firstWait(const ZKFlowNode* node)
{
    return node->getBlockLines().empty() ? nullptr : node->getBlockLines().front();
}

const ZKFlowNode* startNode(const ZKFlow& flow)
{
    for (const ZKFlowNode* node : flow.getNodes()) {
        if (runs(node, kFlowStart)) return node;
    }
    return nullptr;
}

struct WalkState {
    const ZKFlowNode* node;
    const ZKFlowBlockLine* armed;
    bool forked;
    bool operator<(const WalkState& other) const
    {
        return std::tie(node, armed, forked) < std::tie(other.node, other.armed, other.forked);
    }
};

// Every state a run can reach, with the states it leads to and where it may get stuck.
class RunGraph {
public:
    RunGraph(const ZKFlowNode* start, const std::string& endCommand)
        : end(endCommand), reachEnd("a node running " + quoted(endCommand))
    {
        visit({start, nullptr, false});
    }

    std::vector<SFlowFinding> findings(const SFlowFile& file)
    {
        std::vector<SFlowFinding> out;
        std::set<WalkState> stuck;
        for (const auto& [state, reason] : stops) {
            stuck.insert(state);
            out.push_back({file.rowOf(state.node), "a run can stop at " + nodeRef(file, state.node) + " before reaching " + reachEnd + ": " + reason + "."});
        }
        for (const WalkState& fork : forks) {
            if (reaches(fork, endStates())) continue;
            stuck.insert(fork);
            out.push_back({file.rowOf(fork.node), "none of the travellers forked at " + nodeRef(file, fork.node) + " reaches " + reachEnd + "."});
        }
        const std::set<WalkState> canEnd = endStates();
        std::set<const ZKFlowNode*> looping;
        for (const auto& [state, next] : successors) {
            if (!state.forked && !reaches(state, canEnd) && !reaches(state, stuck)) looping.insert(state.node);
        }
        if (!looping.empty()) {
            std::string names;
            int firstRow = -1;
            for (const ZKFlowNode* node : file.flow->getNodes()) {
                if (!looping.count(node)) continue;
                if (names.empty()) firstRow = file.rowOf(node);
                names += (names.empty() ? "" : ", ") + nodeRef(file, node);
            }
            out.push_back({firstRow, "a run can loop through " + names + " forever without reaching " + reachEnd + "."});
        }
        return out;
    }

private:
    void visit(const WalkState& state)
    {
        if (successors.count(state)) return;
        std::vector<WalkState>& next = successors[state];
        const ZKFlowNode* node = state.node;
        if (runs(node, end)) return;
        const ZKFlowBlockLine* armed = firstWait(node) ? firstWait(node) : state.armed;
        const auto& plain = node->getPlainNextNodes();
        const auto& branches = node->getBranchLines();
        std::vector<WalkState> found;
        if (plain.size() >= 2) {
            for (const ZKFlowNode* target : plain) found.push_back({target, nullptr, true});
            for (const ZKFlowBranchLine* line : branches) found.push_back({line->getNextNode(), nullptr, true});
            if (armed) found.push_back({armed->getNextNode(), nullptr, state.forked});
            else if (!state.forked) forks.push_back(state);
        } else {
            for (const ZKFlowNode* target : plain) found.push_back({target, armed, state.forked});
            for (const ZKFlowBranchLine* line : branches) found.push_back({line->getNextNode(), armed, state.forked});
            if (plain.empty() && (branches.empty() || !hasElse(node))) {
                if (armed) found.push_back({armed->getNextNode(), nullptr, state.forked});
                else if (!state.forked) stops[state] = branches.empty() ? "nothing leads on from it and no dashed edge is armed"
                                                                      : "it has no \"else\" edge, so when no condition holds nothing leads on";
            }
        }
        next = found;
        for (const WalkState& target : found) visit(target);
    }

    std::set<WalkState> endStates() const
    {
        std::set<WalkState> ends;
        for (const auto& [state, next] : successors) {
            if (runs(state.node, end)) ends.insert(state);
        }
        return ends;
    }

    // True when `from` leads to any state of `targets` (itself included).
    bool reaches(const WalkState& from, const std::set<WalkState>& targets) const
    {
        std::set<WalkState> seen;
        std::vector<WalkState> pending{from};
        while (!pending.empty()) {
            WalkState state = pending.back();
            pending.pop_back();
            if (!seen.insert(state).second) continue;
            if (targets.count(state)) return true;
            for (const WalkState& next : successors.at(state)) pending.push_back(next);
        }
        return false;
    }

    std::string end;
    std::string reachEnd;
    std::map<WalkState, std::vector<WalkState>> successors;
    std::map<WalkState, std::string> stops;
    std::vector<WalkState> forks;
};

// Reports nodes running one of the rule's `then` commands that some path reaches without
// one of its `first` commands since the last of them.
void checkOrder(const SFlowFile& file, const ZKFlowNode* start, const SFlowOrder& rule, std::vector<SFlowFinding>& out)
{
    std::set<std::pair<const ZKFlowNode*, bool>> seen;
    std::set<const ZKFlowNode*> reported;
    std::vector<std::pair<const ZKFlowNode*, bool>> pending{{start, false}};
    while (!pending.empty()) {
        auto [node, ready] = pending.back();
        pending.pop_back();
        if (!seen.insert({node, ready}).second) continue;
        if (runsOneOf(node, rule.first)) ready = true;
        if (runsOneOf(node, rule.then)) {
            if (!ready && reported.insert(node).second) {
                out.push_back({file.rowOf(node), nodeRef(file, node) + " " + rule.action + " with " + quoted(node->getScriptName()) +
                                                     " on a path that has not run " + quoted(rule.first.front()) +
                                                     " since the last start, " + rule.consequence + "."});
            }
            ready = false;
        }
        for (const ZKFlowNode* next : node->getPlainNextNodes()) pending.push_back({next, ready});
        for (const ZKFlowBranchLine* line : node->getBranchLines()) pending.push_back({line->getNextNode(), ready});
        if (const ZKFlowBlockLine* wait = firstWait(node)) pending.push_back({wait->getNextNode(), ready});
    }
}

} // namespace

std::vector<SFlowFinding> checkRunPaths(const SFlowFile& file, const ZKFlowVocabulary& vocabulary)
{
    std::vector<SFlowFinding> out;
    const ZKFlowNode* start = startNode(*file.flow);
    if (!start) {
        out.push_back({-1, "no node runs " + quoted(kFlowStart) + ", so a run never starts."});
        return out;
    }
    for (const ZKFlowNode* node : file.flow->getNodes()) {
        if (node != start && runs(node, kFlowStart)) {
            out.push_back({file.rowOf(node), nodeRef(file, node) + " also runs " + quoted(kFlowStart) + "; every run starts at the first one, " +
                                                 nodeRef(file, start) + "."});
        }
    }
    if (!vocabulary.endCommand.empty()) {
        std::vector<SFlowFinding> paths = RunGraph(start, vocabulary.endCommand).findings(file);
        out.insert(out.end(), paths.begin(), paths.end());
    }
    for (const SFlowOrder& rule : vocabulary.orders) {
        if (!rule.first.empty()) checkOrder(file, start, rule, out);
    }
    return out;
}
