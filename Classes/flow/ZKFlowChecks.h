// The checks of a flow file, shared by the flow manager (which refuses a file with errors
// and reports the words it does not know) and by flowtool (which shows all of it to the
// designer). Each finding names the row it concerns (or none, for the file as a whole) and
// says in one sentence what goes wrong in the game.
//
// Errors are what the game refuses: rows the loader ignores or misreads, runs that cannot
// finish (no start, a path that stops or loops before the end command, a missing wait, an
// engine command without the edges it needs, a step before the one it depends on) and
// numbers outside their range (a timer's delay that is no whole number of milliseconds or
// longer than kFlowLongestTimerMs, which would stall every run). Unknown words
// are script words outside the delegate's vocabulary, or in the wrong place (a command as
// a condition, a predicate as a node's script): the game carries on, doing nothing there or
// taking the edge.
#pragma once

#include "flow/ZKFlowFile.h"
#include "flow/ZKFlowVocabulary.h"

#include <string>
#include <utility>
#include <vector>

enum class EFlowFindingKind {
    Error,       ///< the game refuses the file
    UnknownWord, ///< the game loads the file; the word does nothing or always holds
};

struct SFlowFinding {
    /// An error at `row`.
    SFlowFinding(int atRow, std::string says) : row(atRow), text(std::move(says)) {}
    /// An unknown `word` at `row`.
    SFlowFinding(int atRow, std::string says, std::string about)
        : row(atRow), text(std::move(says)), kind(EFlowFindingKind::UnknownWord), word(std::move(about))
    {
    }

    int row = -1; ///< row index from 0; -1 for the file as a whole
    std::string text;
    EFlowFindingKind kind = EFlowFindingKind::Error;
    std::string word; ///< the word an UnknownWord finding is about
};

/// Every finding of the file against `vocabulary`, in row order (file-wide ones first).
std::vector<SFlowFinding> checkFlowFile(const SFlowFile& file, const ZKFlowVocabulary& vocabulary);
/// `path:line: row N: text`, or `path: text` for the file as a whole.
std::string describeFinding(const SFlowFile& file, const SFlowFinding& finding);

/// Rows the loader silently drops or misreads: wrong cell counts, unknown edge kinds,
/// edges naming nodes not defined above them, duplicate names, dashed edges never armed.
std::vector<SFlowFinding> checkRows(const SFlowFile& file);
/// The start node, every run reaching the end command, and the vocabulary's order rules.
std::vector<SFlowFinding> checkRunPaths(const SFlowFile& file, const ZKFlowVocabulary& vocabulary);
/// The waits the vocabulary's commands rely on, the edges timer, kill and merge nodes need,
/// and each timer's delay.
std::vector<SFlowFinding> checkWaits(const SFlowFile& file, const ZKFlowVocabulary& vocabulary);
/// Script words outside the vocabulary or in the wrong place.
std::vector<SFlowFinding> checkWords(const SFlowFile& file, const ZKFlowVocabulary& vocabulary);

/// `"name"`.
std::string quoted(const std::string& name);
/// `node "name" (row N)` with N counted from 1.
std::string nodeRef(const SFlowFile& file, const ZKFlowNode* node);
