// The flow manager: listing, loading, running, delivering triggers, emptying the trash.
#include "flow/ZKFlowMgr.h"

#include "base/ExcelReader.h"
#include "flow/ZKFlow.h"
#include "flow/ZKFlowChecks.h"
#include "flow/ZKFlowLoader.h"
#include "flow/ZKFlowTraveller.h"
#include "engine/base/Log.h"

#include <algorithm>

// Keeps a list of flow pointers that lookups, runs and triggers go through, apart from the list
// that owns the loaded flows. A flow enters either directly, listed before its rows are read, or
// through loadChecked, which lets a graph be listed only when no error was found in it. Flows are
// then picked by name and delegate pointer. Discarded travellers collect in the trash, and update
// deletes them once walkDepth is back to zero.
ZKFlowMgr::ZKFlowMgr() = default;

ZKFlowMgr::~ZKFlowMgr()
{
    // Runs before the members are destroyed, so these travellers go before the flows that
    // loadedFlows frees. Flows appended by pointer are left to their callers.
    for (ZKFlowTraveller* traveller : trash) delete traveller;
}

ZKFlow* ZKFlowMgr::addFlow(const std::string& fileName, ZKFlowDelegate* delegate)
{
    loadedFlows.push_back(std::make_unique<ZKFlow>());
    // The raw pointer survives later growth of loadedFlows, because growing moves the unique_ptrs
    // and not the flows they own.
    ZKFlow* flow = loadedFlows.back().get();
    flow->init(fileName, delegate);
    addFlow(flow);
    ExcelReader table(kFlowCellSeparator, kFlowRowSeparators);
    table.openFile(fileName.c_str());
    loadFlowTable(*flow, table);
    return flow;
}

void ZKFlowMgr::addFlow(ZKFlow* flow)
{
    // No duplicate test: a flow appended twice is started twice by runFlow, and removeFlow takes
    // out one entry per call.
    if (flow) flows.push_back(flow);
}

bool ZKFlowMgr::loadChecked(const std::string& fileName, ZKFlowDelegate* delegate, const ZKFlowVocabulary& vocabulary,
                            SFlowFile& file, std::string& refusal)
{
    // An empty refusal is also the success flag tested at the end, so text left from an earlier
    // call must go first.
    refusal.clear();
    if (!loadFlowFile(fileName, file, delegate)) {
        refusal = fileName + ": the file cannot be read";
    } else {
        int errors = 0;
        for (const SFlowFinding& finding : checkFlowFile(file, vocabulary)) {
            const std::string text = describeFinding(file, finding);
            if (finding.kind == EFlowFindingKind::Error) {
                eng::logMessage(eng::LogLevel::Error, "flow error: %s", text.c_str());
                // The player reads the first error in the words of the file and its rows.
                if (++errors == 1) refusal = fileName + (finding.row < 0 ? "" : ", row " + std::to_string(finding.row + 1)) + ": " + finding.text;
            } else if (reportedWords.insert({fileName, finding.word}).second) {
                // Logged only when the (file, word) pair is new to the set. Such a finding leaves
                // refusal alone, so the file still loads.
                eng::logMessage(eng::LogLevel::Error, "flow word unknown: %s", text.c_str());
            }
        }
        if (errors > 1) refusal += " (and " + std::to_string(errors - 1) + " more)";
    }
    if (refusal.empty()) return true;
    ++refusedFlows;
    eng::logMessage(eng::LogLevel::Error, "flow refused: %s", refusal.c_str());
    return false;
}

ZKFlow* ZKFlowMgr::addCheckedFlow(const std::string& fileName, ZKFlowDelegate* delegate, const ZKFlowVocabulary& vocabulary,
                                  std::string& refusal)
{
    SFlowFile file;
    if (!loadChecked(fileName, delegate, vocabulary, file, refusal)) return nullptr;
    // On success the graph moves out of the local file and outlives it; on a refusal it is freed
    // with file at the return above.
    loadedFlows.push_back(std::move(file.flow));
    ZKFlow* flow = loadedFlows.back().get();
    addFlow(flow);
    return flow;
}

std::string ZKFlowMgr::checkFlow(const std::string& fileName, const ZKFlowVocabulary& vocabulary)
{
    SFlowFile file;
    std::string refusal;
    // A refusal here raises refusedFlows too, and words reported now are not logged again when the
    // same file is loaded later.
    loadChecked(fileName, nullptr, vocabulary, file, refusal);
    return refusal;
}

void ZKFlowMgr::resetLoadReports()
{
    refusedFlows = 0;
    reportedWords.clear();
}

ZKFlow* ZKFlowMgr::getFlowByName(const std::string& name, ZKFlowDelegate* delegate) const
{
    for (ZKFlow* flow : flows) {
        if (flow->getName() == name && flow->getDelegate() == delegate) return flow;
    }
    return nullptr;
}

bool ZKFlowMgr::isListed(const ZKFlow* flow) const
{
    return std::find(flows.begin(), flows.end(), flow) != flows.end();
}

void ZKFlowMgr::removeFlow(ZKFlow* flow)
{
    auto listed = std::find(flows.begin(), flows.end(), flow);
    // Until the pointer is found it is only compared, so an unlisted or null flow is never
    // dereferenced.
    if (listed == flows.end()) return;
    flows.erase(listed);
    if (ZKFlowTraveller* root = flow->getRoot()) {
        for (ZKFlowTraveller* traveller : root->listAllTraveller()) traveller->removeAllTimer();
    }
}

void ZKFlowMgr::removeFlowByName(const std::string& name, ZKFlowDelegate* delegate)
{
    if (ZKFlow* flow = getFlowByName(name, delegate)) removeFlow(flow);
}

void ZKFlowMgr::runFlow(const std::string& name, ZKFlowDelegate* delegate)
{
    // Walks may list or unlist flows; go through a snapshot and skip what left the list.
    const std::vector<ZKFlow*> snapshot = flows;
    for (ZKFlow* flow : snapshot) {
        // isListed must come first: a flow unlisted by an earlier run may already have been freed
        // by the caller owning it.
        if (isListed(flow) && flow->getName() == name && flow->getDelegate() == delegate) flow->startRun();
    }
}

void ZKFlowMgr::sendMsg(const std::string& flowName, const std::string& trigger, ZKFlowDelegate* delegate)
{
    if (!flowName.empty()) {
        // Only the first match gets the trigger, whereas runFlow starts each match.
        if (ZKFlow* flow = getFlowByName(flowName, delegate)) flow->openBlock(trigger);
        return;
    }
    const std::vector<ZKFlow*> snapshot = flows;
    for (ZKFlow* flow : snapshot) {
        if (isListed(flow) && flow->getDelegate() == delegate) flow->openBlock(trigger);
    }
}

void ZKFlowMgr::throwToTrash(ZKFlowTraveller* traveller)
{
    // A traveller held twice would be deleted twice.
    if (traveller && std::find(trash.begin(), trash.end(), traveller) == trash.end()) trash.push_back(traveller);
}

void ZKFlowMgr::update(float)
{
    if (walkDepth > 0) return;
    std::vector<ZKFlowTraveller*> discarded;
    // Travellers thrown in while this batch is freed land in the emptied trash and wait for the
    // next update, so the loop's vector never changes under it.
    discarded.swap(trash);
    for (ZKFlowTraveller* traveller : discarded) {
        traveller->removeAllTimer();
        delete traveller;
    }
}
