// Whole-run checks: one start node, every run reaching a node running the vocabulary's end
// command, and the vocabulary's order rules (for the slot game: the grid decided before each
// start of the reels).
//
// The walk is followed as the engine runs it: a traveller stays armed on the last dashed
// edge it passed and resumes there when it stops; plain forks start unarmed children,
// and a stop inside a forked child is fine as long as some traveller of the fork goes on.
// Predicates are unknown here, so every conditional edge counts as possible.
#include "flow/ZKFlowChecks.h"

#include <unordered_map>
#include <unordered_set>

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
    bool operator==(const WalkState& other) const = default;
};

struct WalkStateHash {
    size_t operator()(const WalkState& state) const
    {
        const size_t node = std::hash<const void*>()(state.node);
        const size_t armed = std::hash<const void*>()(state.armed);
        return (node * 31 + armed) * 2 + (state.forked ? 1 : 0);
    }
};

// Every state a run can reach, with the states it leads to and where it may get stuck.
// States are numbered in the order they are found; each question about the whole graph
// (which states can still reach the end, which can get stuck) is one backward sweep, so
// the cost grows with the number of states and moves, however long the file.
class RunGraph {
public:
    RunGraph(const ZKFlowNode* start, const std::string& endCommand)
        : end(endCommand), reachEnd("a node running " + quoted(endCommand))
    {
        explore({start, nullptr, false});
        predecessors.resize(states.size());
        for (size_t from = 0; from < states.size(); ++from) {
            for (const int to : successors[from]) predecessors[static_cast<size_t>(to)].push_back(static_cast<int>(from));
        }
    }

    std::vector<SFlowFinding> findings(const SFlowFile& file) const
    {
        std::vector<SFlowFinding> out;
        std::vector<int> ends;
        for (size_t id = 0; id < states.size(); ++id) {
            if (runs(states[id].node, end)) ends.push_back(static_cast<int>(id));
        }
        const std::vector<bool> canEnd = reaching(ends);
        std::vector<int> stuck;
        for (const auto& [id, reason] : stops) {
            stuck.push_back(id);
            const WalkState& state = states[static_cast<size_t>(id)];
            out.push_back({file.rowOf(state.node), "a run can stop at " + nodeRef(file, state.node) + " before reaching " + reachEnd + ": " + reason + "."});
        }
        for (const int id : forks) {
            if (canEnd[static_cast<size_t>(id)]) continue;
            stuck.push_back(id);
            const WalkState& fork = states[static_cast<size_t>(id)];
            out.push_back({file.rowOf(fork.node), "none of the travellers forked at " + nodeRef(file, fork.node) + " reaches " + reachEnd + "."});
        }
        const std::vector<bool> canStick = reaching(stuck);
        std::unordered_set<const ZKFlowNode*> looping;
        for (size_t id = 0; id < states.size(); ++id) {
            if (!states[id].forked && !canEnd[id] && !canStick[id]) looping.insert(states[id].node);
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
    // The number of `state`, found now if it is new.
    int idOf(const WalkState& state, std::vector<int>& pending)
    {
        auto [found, added] = ids.emplace(state, static_cast<int>(states.size()));
        if (added) {
            states.push_back(state);
            successors.emplace_back();
            pending.push_back(found->second);
        }
        return found->second;
    }

    // Finds every state reachable from `start` with the moves the engine can make from it,
    // depth first without recursion (a long file must not exhaust the stack).
    void explore(const WalkState& start)
    {
        std::vector<int> pending;
        idOf(start, pending);
        while (!pending.empty()) {
            const int id = pending.back();
            pending.pop_back();
            const std::vector<WalkState> found = movesFrom(id);
            for (const WalkState& target : found) {
                const int next = idOf(target, pending);
                successors[static_cast<size_t>(id)].push_back(next);
            }
        }
    }

    // Where the engine can take a traveller in state `id`, noting a stop or a fork there.
    std::vector<WalkState> movesFrom(int id)
    {
        const WalkState state = states[static_cast<size_t>(id)];
        std::vector<WalkState> found;
        const ZKFlowNode* node = state.node;
        if (runs(node, end)) return found;
        const ZKFlowBlockLine* armed = firstWait(node) ? firstWait(node) : state.armed;
        const auto& plain = node->getPlainNextNodes();
        const auto& branches = node->getBranchLines();
        if (plain.size() >= 2) {
            for (const ZKFlowNode* target : plain) found.push_back({target, nullptr, true});
            for (const ZKFlowBranchLine* line : branches) found.push_back({line->getNextNode(), nullptr, true});
            if (armed) found.push_back({armed->getNextNode(), nullptr, state.forked});
            else if (!state.forked) forks.push_back(id);
        } else {
            for (const ZKFlowNode* target : plain) found.push_back({target, armed, state.forked});
            for (const ZKFlowBranchLine* line : branches) found.push_back({line->getNextNode(), armed, state.forked});
            if (plain.empty() && (branches.empty() || !hasElse(node))) {
                if (armed) found.push_back({armed->getNextNode(), nullptr, state.forked});
                else if (!state.forked) stops.emplace_back(id, branches.empty() ? "nothing leads on from it and no dashed edge is armed"
                                                                              : "it has no \"else\" edge, so when no condition holds nothing leads on");
            }
        }
        return found;
    }

    // For every state, whether it leads to one of `targets` (itself included): one sweep
    // backwards along the moves.
    std::vector<bool> reaching(const std::vector<int>& targets) const
    {
        std::vector<bool> reached(states.size(), false);
        std::vector<int> pending;
        for (const int target : targets) {
            if (!reached[static_cast<size_t>(target)]) {
                reached[static_cast<size_t>(target)] = true;
                pending.push_back(target);
            }
        }
        while (!pending.empty()) {
            const int id = pending.back();
            pending.pop_back();
            for (const int before : predecessors[static_cast<size_t>(id)]) {
                if (reached[static_cast<size_t>(before)]) continue;
                reached[static_cast<size_t>(before)] = true;
                pending.push_back(before);
            }
        }
        return reached;
    }

    std::string end;
    std::string reachEnd;
    std::vector<WalkState> states;
    std::unordered_map<WalkState, int, WalkStateHash> ids;
    std::vector<std::vector<int>> successors;
    std::vector<std::vector<int>> predecessors;
    std::vector<std::pair<int, std::string>> stops;
    std::vector<int> forks;
};

// Reports nodes running one of the rule's `then` commands that some path reaches without
// one of its `first` commands since the last of them.
void checkOrder(const SFlowFile& file, const ZKFlowNode* start, const SFlowOrder& rule, std::vector<SFlowFinding>& out)
{
    std::unordered_set<const ZKFlowNode*> seenReady, seenUnready;
    std::unordered_set<const ZKFlowNode*> reported;
    std::vector<std::pair<const ZKFlowNode*, bool>> pending{{start, false}};
    while (!pending.empty()) {
        auto [node, ready] = pending.back();
        pending.pop_back();
        if (!(ready ? seenReady : seenUnready).insert(node).second) continue;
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
