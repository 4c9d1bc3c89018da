// Checks that a traveller waits where the delegate will send a trigger: after the commands
// of the vocabulary that answer with one, after an engine timer (whose delay must be a whole
// number of milliseconds within a minute), and that kill and merge nodes have the edges
// they go on along.
//
// From the command's node the walk is followed along solid edges to every place it can
// stop; there the traveller must be armed on a dashed edge of an expected trigger. At a
// plain fork it is enough that the parent or one of the children waits.
#include "flow/ZKFlowChecks.h"

#include "flow/ZKFlowScriptCell.h"

#include <unordered_set>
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
// or armed on the wrong trigger. The walk is depth first on a stack of its own, so a long
// solid chain cannot exhaust the program's stack.
class WaitSearch {
public:
    explicit WaitSearch(const std::vector<std::string>& wanted) : triggers(wanted) {}

    /// True when every stop after `node` waits on one of the triggers. A place seen before
    /// counts as waiting; at a plain fork one waiting child is enough, elsewhere every way
    /// on must wait.
    bool waits(const ZKFlowNode* node, const ZKFlowBlockLine* armed)
    {
        bool answer = true; // what the place entered or left last answered
        std::vector<Place> open;
        enter(node, armed, open, answer);
        while (!open.empty()) {
            Place& place = open.back();
            if (place.tried > 0 && answer == place.fork) {
                // A fork with a waiting child waits; any other place with a way on that
                // does not wait does not either.
                open.pop_back();
                continue;
            }
            const size_t ways = place.node->getPlainNextNodes().size() + (place.fork ? 0 : place.node->getBranchLines().size());
            if (place.tried == ways) {
                answer = place.fork ? fail(place.node, place.armed) : true;
                open.pop_back();
                continue;
            }
            const size_t way = place.tried++;
            const auto& plain = place.node->getPlainNextNodes();
            const ZKFlowNode* next = way < plain.size() ? plain[way] : place.node->getBranchLines()[way - plain.size()]->getNextNode();
            const ZKFlowBlockLine* nextArmed = place.fork ? nullptr : place.armed;
            enter(next, nextArmed, open, answer); // may grow `open`: `place` is not used after this
        }
        return answer;
    }

    const ZKFlowNode* stopNode = nullptr;
    const ZKFlowBlockLine* stopArmed = nullptr;

private:
    // A place being walked from: the ways on tried so far.
    struct Place {
        const ZKFlowNode* node;
        const ZKFlowBlockLine* armed;
        bool fork;
        size_t tried;
    };

    struct PlaceHash {
        size_t operator()(const std::pair<const ZKFlowNode*, const ZKFlowBlockLine*>& place) const
        {
            return std::hash<const void*>()(place.first) * 31 + std::hash<const void*>()(place.second);
        }
    };

    // Arrives at `node`: answers at once (into `answer`) where the place decides by itself,
    // else opens it to walk on from.
    void enter(const ZKFlowNode* node, const ZKFlowBlockLine* armed, std::vector<Place>& open, bool& answer)
    {
        if (!seen.insert({node, armed}).second) {
            answer = true;
            return;
        }
        if (!node->getBlockLines().empty()) armed = node->getBlockLines().front();
        const auto& plain = node->getPlainNextNodes();
        const auto& branches = node->getBranchLines();
        if (plain.size() >= 2) {
            if (isWanted(armed)) {
                answer = true;
                return;
            }
            open.push_back({node, armed, true, 0});
            return;
        }
        if (plain.empty() && (branches.empty() || !hasElse(node)) && !isWanted(armed)) {
            answer = fail(node, armed);
            return;
        }
        open.push_back({node, armed, false, 0});
    }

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
    std::unordered_set<std::pair<const ZKFlowNode*, const ZKFlowBlockLine*>, PlaceHash> seen;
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

// Optional sign and digits, nothing else: what the engine's read of a delay takes whole.
bool isWholeNumber(const std::string& text)
{
    size_t i = text.size() > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// A timer's delay as the engine reads it, and within the longest pause a run may make: a
// longer one (an extra zero or two) stalls every run that passes the node.
void checkTimerDelay(const SFlowFile& file, const ZKFlowNode* node, std::vector<SFlowFinding>& out)
{
    const std::string& delay = node->getArgs()[0];
    if (!isWholeNumber(delay)) {
        out.push_back({file.rowOf(node), nodeRef(file, node) + " waits " + quoted(delay) +
                                             ", which is not a whole number of milliseconds (the engine reads " +
                                             std::to_string(readLeadingInt(delay.c_str())) + ")."});
        return;
    }
    const int milliseconds = readLeadingInt(delay.c_str());
    if (milliseconds >= 0 && milliseconds <= kFlowLongestTimerMs) return;
    out.push_back({file.rowOf(node), nodeRef(file, node) + " waits " + delay + " ms; a timer waits 0 to " +
                                         std::to_string(kFlowLongestTimerMs) + " ms (a minute), or every run that passes it stalls."});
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
                checkTimerDelay(file, node, out);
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
