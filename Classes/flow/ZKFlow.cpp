// Flow graphs: building from names, lookups, and the entry points of a run.
#include "flow/ZKFlow.h"

#include "flow/ZKFlowTraveller.h"
#include "flow/ZKFlowVocabulary.h"

namespace {

// Keeps a flow's nodes and edges in lists in the order they were added, with a name index beside
// each list, and passes runs and triggers on to one tree of travellers. Nodes and edges have to be
// added before a connect call by name can find them. The root traveller is made by the first
// startRun; until then triggers and traveller lookups find nothing.
template <class T>
T* findByName(const std::unordered_map<std::string, T*>& index, const std::string& wanted)
{
    auto found = index.find(wanted);
    return found == index.end() ? nullptr : found->second;
}

// Lists `item` and indexes it under its name unless an earlier one has that name.
template <class T>
void addNamed(std::vector<T*>& items, std::unordered_map<std::string, T*>& index, T* item)
{
    if (!item) return;
    items.push_back(item);
    // emplace leaves an existing entry alone: with two nodes named "a", the list holds both while
    // lookups give the first. The second is still owned and gets deleted through the list.
    index.emplace(item->getName(), item);
}

template <class T>
void deleteAll(std::vector<T*>& items)
{
    for (T* item : items) delete item;
    items.clear();
}

} // namespace

ZKFlow::~ZKFlow()
{
    // The root goes first, so that no traveller outlives the nodes and edges it refers to.
    delete root;
    deleteAll(nodes);
    deleteAll(branches);
    deleteAll(blocks);
}

void ZKFlow::init(const std::string& flowName, ZKFlowDelegate* flowDelegate)
{
    name = flowName;
    delegate = flowDelegate;
    root = nullptr;
}

void ZKFlow::addFlowNode(ZKFlowNode* node)
{
    addNamed(nodes, nodesByName, node);
}

void ZKFlow::addBranch(ZKFlowBranchLine* line)
{
    addNamed(branches, branchesByName, line);
}

void ZKFlow::addBlock(ZKFlowBlockLine* line)
{
    addNamed(blocks, blocksByName, line);
}

ZKFlowNode* ZKFlow::findNode(const std::string& nodeName) const { return findByName(nodesByName, nodeName); }
ZKFlowBranchLine* ZKFlow::findBranch(const std::string& lineName) const { return findByName(branchesByName, lineName); }
ZKFlowBlockLine* ZKFlow::findBlock(const std::string& lineName) const { return findByName(blocksByName, lineName); }

void ZKFlow::connectNode(const std::string& fromName, const std::string& toName)
{
    // An unknown name arrives in the pointer overload as null, and the edge is dropped there.
    connectNode(findNode(fromName), findNode(toName));
}

void ZKFlow::connectNode(ZKFlowNode* fromNode, ZKFlowNode* toNode)
{
    if (fromNode && toNode) fromNode->addNextNode(toNode);
}

void ZKFlow::connectBranch(const std::string& fromName, const std::string& lineName, const std::string& toName)
{
    connectBranch(findNode(fromName), findBranch(lineName), findNode(toName));
}

void ZKFlow::connectBranch(ZKFlowNode* fromNode, ZKFlowBranchLine* line, ZKFlowNode* toNode)
{
    if (!fromNode || !line || !toNode) return;
    // Both halves are needed: the source node gets only the edge, and the target is reached
    // through the edge's own ends.
    line->addNode(fromNode, toNode);
    fromNode->addBranchLine(line);
}

void ZKFlow::connectBlock(const std::string& fromName, const std::string& lineName, const std::string& toName)
{
    connectBlock(findNode(fromName), findBlock(lineName), findNode(toName));
}

void ZKFlow::connectBlock(ZKFlowNode* fromNode, ZKFlowBlockLine* line, ZKFlowNode* toNode)
{
    if (!fromNode || !line || !toNode) return;
    line->addNode(fromNode, toNode);
    fromNode->addBlockLine(line);
}

void ZKFlow::startRun()
{
    // Later runs reuse the same root and only call start on it again.
    if (!root) {
        root = new ZKFlowTraveller(); // owned by this flow for its lifetime
        root->init();
    }
    for (ZKFlowNode* node : nodes) {
        // List order decides between several start nodes. Without one, nothing walks, although the
        // root exists from now on.
        if (node->getScriptName() == kFlowStart) {
            root->start(node);
            return;
        }
    }
}

void ZKFlow::openBlock(const std::string& trigger)
{
    if (!root) return;
    // A snapshot: the walk that the trigger starts may reshape the tree.
    for (ZKFlowTraveller* traveller : root->listAllTraveller()) {
        // With two travellers armed on the same trigger, the later one is not even asked.
        // Returning at once also means that the rest of the snapshot goes unused after a walk may
        // have changed the tree.
        if (traveller->trig(trigger)) return;
    }
}

ZKFlowTraveller* ZKFlow::getTraveller(ZKFlowNode* node) const
{
    return root ? root->getTraveller(node) : nullptr;
}

void ZKFlow::getAllTraveller(ZKFlowNode* node, std::vector<ZKFlowTraveller*>& out) const
{
    if (!root) return;
    for (ZKFlowTraveller* traveller : root->listAllTraveller()) {
        if (traveller->getCurFlowNode() == node) out.push_back(traveller);
    }
}
