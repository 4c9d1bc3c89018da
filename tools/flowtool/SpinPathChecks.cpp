// Whole-spin checks: one start node, every spin reaching a node running "end", and the
// grid decided ("genResult") before each start of the reels.
//
// The walk is followed as the engine runs it: a traveller stays armed on the last dashed
// edge it passed and resumes there when it stops; plain forks start unarmed children,
// and a stop inside a forked child is fine as long as some traveller of the fork goes on.
// Predicates are unknown here, so every conditional edge counts as possible.
#include "FlowFindings.h"

#include <map>
#include <set>
#include <tuple>

namespace {

bool runs(const ZKFlowNode* node, const char* word)
{
    return node->getScriptName() == word;
}

bool hasElse(const ZKFlowNode* node)
{
    for (const ZKFlowBranchLine* line : node->getBranchLines()) {
        if (line->getCondition() == "else") return true;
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
        if (runs(node, "embed.start")) return node;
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

// Every state a spin can reach, with the states it leads to and where it may get stuck.
class SpinGraph {
public:
    explicit SpinGraph(const ZKFlowNode* start) { visit({start, nullptr, false}); }

    std::vector<SFlowFinding> findings(const SFlowFile& file)
    {
        std::vector<SFlowFinding> out;
        std::set<WalkState> stuck;
        for (const auto& [state, reason] : stops) {
            stuck.insert(state);
            out.push_back({file.rowOf(state.node), "a spin can stop at " + nodeRef(file, state.node) + " before reaching a node running \"end\": " + reason + "."});
        }
        for (const WalkState& fork : forks) {
            if (reaches(fork, endStates())) continue;
            stuck.insert(fork);
            out.push_back({file.rowOf(fork.node), "none of the travellers forked at " + nodeRef(file, fork.node) + " reaches a node running \"end\"."});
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
            out.push_back({firstRow, "a spin can loop through " + names + " forever without reaching a node running \"end\"."});
        }
        return out;
    }

private:
    void visit(const WalkState& state)
    {
        if (successors.count(state)) return;
        std::vector<WalkState>& next = successors[state];
        const ZKFlowNode* node = state.node;
        if (runs(node, "end")) return;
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
            if (runs(state.node, "end")) ends.insert(state);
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

    std::map<WalkState, std::vector<WalkState>> successors;
    std::map<WalkState, std::string> stops;
    std::vector<WalkState> forks;
};

// Reports reel starts that some path reaches without a "genResult" (or an amazing-mode
// step, "genAmazingData") since the last start.
void checkGridDecided(const SFlowFile& file, const ZKFlowNode* start, std::vector<SFlowFinding>& out)
{
    std::set<std::pair<const ZKFlowNode*, bool>> seen;
    std::set<const ZKFlowNode*> reported;
    std::vector<std::pair<const ZKFlowNode*, bool>> pending{{start, false}};
    while (!pending.empty()) {
        auto [node, decided] = pending.back();
        pending.pop_back();
        if (!seen.insert({node, decided}).second) continue;
        // An amazing-mode step re-rolls the grid it keeps in part: that decides it too.
        if (runs(node, "genResult") || runs(node, "genAmazingData")) decided = true;
        if (runs(node, "justSpin") || runs(node, "fallSpin")) {
            if (!decided && reported.insert(node).second) {
                out.push_back({file.rowOf(node), nodeRef(file, node) + " starts the reels with " + quoted(node->getScriptName()) +
                                                     " on a path that has not run \"genResult\" since the last start, so the reels show a stale grid."});
            }
            decided = false;
        }
        for (const ZKFlowNode* next : node->getPlainNextNodes()) pending.push_back({next, decided});
        for (const ZKFlowBranchLine* line : node->getBranchLines()) pending.push_back({line->getNextNode(), decided});
        if (const ZKFlowBlockLine* wait = firstWait(node)) pending.push_back({wait->getNextNode(), decided});
    }
}

} // namespace

std::vector<SFlowFinding> checkSpinPaths(const SFlowFile& file)
{
    std::vector<SFlowFinding> out;
    const ZKFlowNode* start = startNode(*file.flow);
    if (!start) {
        out.push_back({-1, "no node runs \"embed.start\", so a spin never starts."});
        return out;
    }
    for (const ZKFlowNode* node : file.flow->getNodes()) {
        if (node != start && runs(node, "embed.start")) {
            out.push_back({file.rowOf(node), nodeRef(file, node) + " also runs \"embed.start\"; every spin starts at the first one, " + nodeRef(file, start) + "."});
        }
    }
    std::vector<SFlowFinding> paths = SpinGraph(start).findings(file);
    out.insert(out.end(), paths.begin(), paths.end());
    checkGridDecided(file, start, out);
    return out;
}
