// Looking words up in a vocabulary, and the engine's own commands.
#include "flow/ZKFlowVocabulary.h"

#include <algorithm>

namespace {

// Whole words are compared, case included, so a longer word that merely starts with a listed one
// is not found.
bool contains(const std::vector<std::string>& words, std::string_view word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

} // namespace

bool ZKFlowVocabulary::isCommand(std::string_view word) const
{
    return contains(commands, word);
}

bool ZKFlowVocabulary::isPredicate(std::string_view word) const
{
    return contains(predicates, word);
}

const std::vector<std::string>& engineCommands()
{
    // Built on the first call and kept until the program exits, so callers may hold the returned
    // reference.
    static const std::vector<std::string> commands = {kFlowCreateTimer, kFlowKillOther, kFlowMergeOther, kFlowStart};
    return commands;
}

bool isEngineScript(std::string_view script)
{
    return script.find(kFlowEngineMark) != std::string_view::npos;
}

bool isKnownEngineScript(std::string_view script)
{
    for (const std::string& command : engineCommands()) {
        // A match anywhere is enough: "embed.startNow" passes through "embed.start", while
        // "embed.pause" satisfies isEngineScript but matches no command here.
        if (script.find(command) != std::string_view::npos) return true;
    }
    return false;
}
