// All checks of a flow file together, in row order, and how a finding reads.
#include "flow/ZKFlowChecks.h"

#include <algorithm>

// Runs the four checks over a loaded flow file, merges their findings by row and puts a finding
// into words. Row -1 sorts before real rows, so findings about the whole file come first.
std::vector<SFlowFinding> checkFlowFile(const SFlowFile& file, const ZKFlowVocabulary& vocabulary)
{
    std::vector<SFlowFinding> findings = checkRows(file);
    for (std::vector<SFlowFinding> more : {checkRunPaths(file, vocabulary), checkWaits(file, vocabulary), checkWords(file, vocabulary)}) {
        findings.insert(findings.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    // A stable sort keeps findings of one row in the order the checks ran, those of checkRows
    // first.
    std::stable_sort(findings.begin(), findings.end(), [](const SFlowFinding& a, const SFlowFinding& b) { return a.row < b.row; });
    return findings;
}

std::string describeFinding(const SFlowFile& file, const SFlowFinding& finding)
{
    if (finding.row < 0) return file.path + ": " + finding.text;
    return file.path + ":" + std::to_string(file.lineOf(finding.row)) + ": row " + std::to_string(finding.row + 1) + ": " + finding.text;
}
