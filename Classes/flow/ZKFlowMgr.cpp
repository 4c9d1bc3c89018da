// The flow manager: listing, loading, running, delivering triggers, emptying the trash.
#include "ZKFlowMgr.h"

#include "ExcelReader.h"
#include "ZKFlow.h"
#include "ZKFlowLoader.h"
#include "ZKFlowTraveller.h"

#include <algorithm>

ZKFlowMgr::ZKFlowMgr() = default;

ZKFlowMgr::~ZKFlowMgr()
{
    // A trashed traveller has been cut out of its parent's children, so no other traveller deletes
    // it. Members are destroyed after this body, so the loaded flows are still alive here.
    for (ZKFlowTraveller* traveller : trash) delete traveller;
}

ZKFlow* ZKFlowMgr::addFlow(const std::string& fileName, ZKFlowDelegate* delegate)
{
    loadedFlows.push_back(std::make_unique<ZKFlow>());
    ZKFlow* flow = loadedFlows.back().get();
    flow->init(fileName, delegate);
    // Listed before loading, so the flow can be found even when the file yields no rows. A file
    // added twice for one delegate gives two flows: getFlowByName returns the first, runFlow
    // starts both.
    addFlow(flow);
    ExcelReader table(kFlowCellSeparator, kFlowRowSeparators);
    table.openFile(fileName.c_str());
    loadFlowTable(*flow, table);
    return flow;
}

void ZKFlowMgr::addFlow(ZKFlow* flow)
{
    if (flow) flows.push_back(flow);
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
    // Compares addresses only and never reads the flow, so callers can test a snapshot pointer
    // before using it.
    return std::find(flows.begin(), flows.end(), flow) != flows.end();
}

void ZKFlowMgr::removeFlow(ZKFlow* flow)
{
    auto listed = std::find(flows.begin(), flows.end(), flow);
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
        if (isListed(flow) && flow->getName() == name && flow->getDelegate() == delegate) flow->startRun();
    }
}

void ZKFlowMgr::sendMsg(const std::string& flowName, const std::string& trigger, ZKFlowDelegate* delegate)
{
    if (!flowName.empty()) {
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
    // A second entry for the same traveller would make update delete it twice.
    if (traveller && std::find(trash.begin(), trash.end(), traveller) == trash.end()) trash.push_back(traveller);
}

void ZKFlowMgr::update(float)
{
    // Walks nest: a parent that forks holds depth 1 while its child's walk raises it to 2, so 0
    // means the outermost has returned.
    if (walkDepth > 0) return;
    std::vector<ZKFlowTraveller*> discarded;
    discarded.swap(trash);
    for (ZKFlowTraveller* traveller : discarded) {
        // The destructor only detaches timers and leaves them with the timer manager, so they are
        // removed before the delete.
        traveller->removeAllTimer();
        delete traveller;
    }
}
