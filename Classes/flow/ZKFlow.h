// One loaded flow graph: nodes and edges in file order, the delegate that gives its
// scripts meaning, and the root traveller that carries its runs.
//
// Names resolve through an index kept beside each list (the first of a name wins), so a
// file of any length loads in time proportional to its rows.
//
// Ownership: a flow owns every node and edge added to it and its root traveller (which
// owns its children in turn); all of them live exactly as long as the flow. Flows
// loaded by ZKFlowMgr are owned by the manager until the process ends, so a flow that
// is unlisted while one of its travellers is walking stays valid.
#pragma once

#include "flow/ZKFlowLine.h"
#include "flow/ZKFlowNode.h"

#include <string>
#include <unordered_map>
#include <vector>

class ZKFlowDelegate;
class ZKFlowTraveller;

class ZKFlow {
public:
    ZKFlow() = default;
    ~ZKFlow();
    ZKFlow(const ZKFlow&) = delete;
    ZKFlow& operator=(const ZKFlow&) = delete;

    /// Sets the name (the file it comes from) and the delegate (not owned); no root yet.
    void init(const std::string& flowName, ZKFlowDelegate* flowDelegate);

    /// Appends a node; the flow takes ownership.
    void addFlowNode(ZKFlowNode* node);
    /// Appends a conditional edge; the flow takes ownership.
    void addBranch(ZKFlowBranchLine* line);
    /// Appends a dashed edge; the flow takes ownership.
    void addBlock(ZKFlowBlockLine* line);

    /// First node, conditional edge or dashed edge of that exact name; null if none.
    ZKFlowNode* findNode(const std::string& nodeName) const;
    ZKFlowBranchLine* findBranch(const std::string& lineName) const;
    ZKFlowBlockLine* findBlock(const std::string& lineName) const;

    /// Adds a plain edge; ignored when either node is unknown.
    void connectNode(const std::string& fromName, const std::string& toName);
    void connectNode(ZKFlowNode* fromNode, ZKFlowNode* toNode);
    /// Gives the conditional edge its ends and adds it to the source node; ignored when
    /// any of the three is unknown.
    void connectBranch(const std::string& fromName, const std::string& lineName, const std::string& toName);
    void connectBranch(ZKFlowNode* fromNode, ZKFlowBranchLine* line, ZKFlowNode* toNode);
    /// The same for a dashed edge.
    void connectBlock(const std::string& fromName, const std::string& lineName, const std::string& toName);
    void connectBlock(ZKFlowNode* fromNode, ZKFlowBlockLine* line, ZKFlowNode* toNode);

    const std::string& getName() const { return name; }
    ZKFlowDelegate* getDelegate() const { return delegate; }
    const std::vector<ZKFlowNode*>& getNodes() const { return nodes; }
    const std::vector<ZKFlowBranchLine*>& getBranches() const { return branches; }
    const std::vector<ZKFlowBlockLine*>& getBlocks() const { return blocks; }
    /// The traveller of every run; null until the flow first runs.
    ZKFlowTraveller* getRoot() const { return root; }

    /// Walks the root traveller from the first node whose script is "embed.start".
    void startRun();
    /// Moves the first traveller (pre-order) armed on `trigger`; at most one moves.
    void openBlock(const std::string& trigger);
    /// The first traveller at `node` in pre-order from the root, or null.
    ZKFlowTraveller* getTraveller(ZKFlowNode* node) const;
    /// Appends every traveller at `node`, in pre-order from the root.
    void getAllTraveller(ZKFlowNode* node, std::vector<ZKFlowTraveller*>& out) const;

private:
    std::string name;
    std::vector<ZKFlowNode*> nodes;
    std::vector<ZKFlowBranchLine*> branches;
    std::vector<ZKFlowBlockLine*> blocks;
    std::unordered_map<std::string, ZKFlowNode*> nodesByName;
    std::unordered_map<std::string, ZKFlowBranchLine*> branchesByName;
    std::unordered_map<std::string, ZKFlowBlockLine*> blocksByName;
    ZKFlowTraveller* root = nullptr;
    ZKFlowDelegate* delegate = nullptr;
};
