// What a delegate gives meaning to, and what its flows must do for it to work: its command
// and predicate names, the command that ends a run, the commands that answer with a trigger
// the flow must wait for, and commands that must have run before others. The flow checks
// read it; the engine's own "embed." commands and the "else" condition belong to every
// vocabulary. The delegate publishes its vocabulary; the engine itself stays generic.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// After `command` the flow must stop armed on a dashed edge of one of `triggers`.
struct SFlowWait {
    std::string command;
    std::vector<std::string> triggers;
};

/// Every node running one of `then` must be reached by paths that ran one of `first` since
/// the last node running one of `then`. `action` and `consequence` word the finding:
/// `node "x" (row 3) <action> with "justSpin" ... since the last start, <consequence>.`
struct SFlowOrder {
    std::vector<std::string> first;
    std::vector<std::string> then;
    std::string action;
    std::string consequence;
};

struct ZKFlowVocabulary {
    std::vector<std::string> commands;   ///< node scripts the delegate carries out
    std::vector<std::string> predicates; ///< conditions the delegate judges
    std::string endCommand;              ///< every run must reach a node running it; empty: no such rule
    std::vector<SFlowWait> waits;
    std::vector<SFlowOrder> orders;

    bool isCommand(std::string_view word) const;
    bool isPredicate(std::string_view word) const;
};

/// The condition that holds when no other edge of its node did.
inline constexpr const char* kFlowElse = "else";
/// The start of every run: the first node whose script is exactly this.
inline constexpr const char* kFlowStart = "embed.start";
/// What marks a script as one of the engine's own commands.
inline constexpr const char* kFlowEngineMark = "embed.";
/// The engine's commands: a timer (milliseconds, trigger), ending a fork for the parent,
/// joining a fork.
inline constexpr const char* kFlowCreateTimer = "embed.createTimer";
/// The longest delay the checks let a timer wait, in milliseconds (a minute).
inline constexpr int kFlowLongestTimerMs = 60000;
inline constexpr const char* kFlowKillOther = "embed.killOther";
inline constexpr const char* kFlowMergeOther = "embed.mergeOther";

/// True when the engine carries `script` out itself (it contains "embed.").
bool isEngineScript(std::string_view script);
/// True when `script` contains one of the engine's commands, as the engine recognises them.
bool isKnownEngineScript(std::string_view script);
/// Every engine command, in the order the engine tries them.
const std::vector<std::string>& engineCommands();
