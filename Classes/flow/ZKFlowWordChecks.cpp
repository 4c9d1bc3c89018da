// Word checks: every node's script and every condition against the delegate's vocabulary
// and the engine's own commands. A word the game does not know, or knows only in the other
// place (a command as a condition, a condition as a node's script), is reported with the
// closest word of the right table when one is near enough to be a slip of the keyboard.
#include "flow/ZKFlowChecks.h"

#include <algorithm>

namespace {

// Edits between two words, a swap of neighbours counting as one (so "spendCion" is one
// edit from "spendCoin").
size_t editDistance(const std::string& a, const std::string& b)
{
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// `text` closed with "; did you mean "x"?" for the nearest word of `words`, or with a full stop
// when none is near.
std::string withSuggestion(const std::string& text, const std::string& word, const std::vector<std::string>& words)
{
    const std::string* best = nullptr;
    size_t bestDistance = 3; // more than two edits is another word, not a slip
    for (const std::string& candidate : words) {
        const size_t distance = editDistance(word, candidate);
        if (distance < bestDistance && distance * 3 <= word.size()) {
            best = &candidate;
            bestDistance = distance;
        }
    }
    return best ? text + "; did you mean " + quoted(*best) + "?" : text + ".";
}

SFlowFinding unknownWord(int row, const std::string& word, std::string text)
{
    return SFlowFinding(row, std::move(text), word);
}

void checkNode(const SFlowFile& file, const ZKFlowNode* node, const ZKFlowVocabulary& vocabulary, std::vector<SFlowFinding>& out)
{
    const std::string& script = node->getScriptName();
    if (script.empty() || vocabulary.isCommand(script)) return;
    const int row = file.rowOf(node);
    if (isEngineScript(script)) {
        if (!isKnownEngineScript(script)) {
            out.push_back(unknownWord(row, script, withSuggestion(nodeRef(file, node) + " runs " + quoted(script) +
                                                                      ", which is none of the engine's commands, so it does nothing",
                                                                  script, engineCommands())));
        }
        return;
    }
    if (vocabulary.isPredicate(script)) {
        out.push_back(unknownWord(row, script, nodeRef(file, node) + " runs " + quoted(script) +
                                                   ", a condition of the game and not a command, so it does nothing there."));
        return;
    }
    out.push_back(unknownWord(row, script, withSuggestion(nodeRef(file, node) + " runs " + quoted(script) +
                                                              ", which is not a command of the game, so it does nothing",
                                                          script, vocabulary.commands)));
}

void checkCondition(const SFlowFile& file, const ZKFlowBranchLine* line, const ZKFlowVocabulary& vocabulary,
                    std::vector<SFlowFinding>& out)
{
    if (line->getCondition() == kFlowElse) return;
    const std::string& predicate = line->getScript();
    if (vocabulary.isPredicate(predicate)) return;
    const std::string edge = "conditional edge " + quoted(line->getName()) + " (row " + std::to_string(file.rowOf(line) + 1) + ")";
    if (vocabulary.isCommand(predicate)) {
        out.push_back(unknownWord(file.rowOf(line), predicate, edge + " tests " + quoted(predicate) +
                                                                   ", a command of the game and not a condition, so the game judges it true and always takes the edge."));
        return;
    }
    out.push_back(unknownWord(file.rowOf(line), predicate,
                              withSuggestion(edge + " tests " + quoted(predicate) +
                                                 ", which is not a condition of the game, so the game judges it true and always takes the edge",
                                             predicate, vocabulary.predicates)));
}

} // namespace

std::vector<SFlowFinding> checkWords(const SFlowFile& file, const ZKFlowVocabulary& vocabulary)
{
    std::vector<SFlowFinding> out;
    for (const ZKFlowNode* node : file.flow->getNodes()) checkNode(file, node, vocabulary, out);
    for (const ZKFlowBranchLine* line : file.flow->getBranches()) checkCondition(file, line, vocabulary, out);
    return out;
}
