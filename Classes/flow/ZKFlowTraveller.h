// A cursor that walks a flow graph: it executes each node it reaches, takes plain edges
// at once, forks into child travellers where several edges lead on, and stops where
// nothing does, listening on the dashed edge it armed last until that edge's trigger
// arrives.
//
// Ownership: the root traveller belongs to its flow and every child to its parent. A
// discarded traveller leaves its parent's children for ZKFlowMgr's trash, which frees it
// on the next frame, so the traveller whose script discarded it can finish its walk.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class ZKFlowNode;
class ZKFlowBlockLine;
class ZKTimer;

class ZKFlowTraveller {
public:
    ZKFlowTraveller() = default;
    ~ZKFlowTraveller();
    ZKFlowTraveller(const ZKFlowTraveller&) = delete;
    ZKFlowTraveller& operator=(const ZKFlowTraveller&) = delete;

    /// No armed edge, no parent.
    void init();
    /// Walks from `node` until the traveller stops (it always has on return); a null
    /// node just leaves it stopped.
    void start(ZKFlowNode* node);
    /// Follows the armed dashed edge when its trigger is `trigger`; true when it moved.
    bool trig(const std::string& trigger);

    /// Adopts `child`: sets its parent and appends it to the children.
    void addChildNode(ZKFlowTraveller* child);
    ZKFlowTraveller* getParentNode() const { return parent; }
    void setParentNode(ZKFlowTraveller* traveller) { parent = traveller; }
    const std::vector<ZKFlowTraveller*>& getChildrenNodeList() const { return children; }
    size_t getChildrenNum() const { return children.size(); }
    bool hasChild() const { return !children.empty(); }
    /// The child after `child`; null when it is the last, unknown, or there are fewer
    /// than two children.
    ZKFlowTraveller* getNextTraveller(ZKFlowTraveller* child) const;

    ZKFlowNode* getCurFlowNode() const { return curNode; }
    void setCurFlowNode(ZKFlowNode* node) { curNode = node; }
    ZKFlowBlockLine* getCurBlock() const { return curBlock; }
    void setCurBlock(ZKFlowBlockLine* block) { curBlock = block; }
    /// Target of the armed dashed edge, or null.
    ZKFlowNode* getBlockNextNode() const;
    void setEnable(bool walking) { enable = walking; }
    bool getEnable() const { return enable; }

    /// This traveller if it is at `node`, else the first match among the children's
    /// subtrees in order; null if none.
    ZKFlowTraveller* getTraveller(ZKFlowNode* node);
    /// This traveller and all descendants, pre-order.
    std::vector<ZKFlowTraveller*> listAllTraveller();
    /// Appends this traveller and all descendants, pre-order.
    void pushSelfAndChildren(std::vector<ZKFlowTraveller*>& out);

    /// Stops every child and sends its whole subtree to the trash; the list is emptied.
    void clearAllChildren();
    /// Discards the children, then this traveller, into the trash.
    void clearSelfAndChildren();

    /// Takes note of a timer created at one of this traveller's nodes.
    void addTimer(ZKTimer* timer);
    /// Stops `timer` and forgets it (called by the timer when it is destroyed).
    void removeTimer(ZKTimer* timer);
    /// Destroys every timer this traveller still owns.
    void removeAllTimer();
    const std::vector<ZKTimer*>& getTimers() const { return timers; }

private:
    ZKFlowNode* curNode = nullptr;
    ZKFlowBlockLine* curBlock = nullptr;
    ZKFlowTraveller* parent = nullptr;
    std::vector<ZKFlowTraveller*> children;
    bool enable = false;
    std::vector<ZKTimer*> timers;
};
