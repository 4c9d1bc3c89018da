// Travellers: the walk through a flow, forks, triggers and discarding.
#include "flow/ZKFlowTraveller.h"

#include "flow/ZKFlowLine.h"
#include "flow/ZKFlowMgr.h"
#include "flow/ZKFlowNode.h"
#include "flow/ZKTimer.h"

#include <algorithm>

namespace {

// Marks a walk on the stack so the manager never frees a traveller under a running script.
class WalkScope {
public:
    WalkScope() { ZKFlowMgr::getInst()->enterWalk(); }
    ~WalkScope() { ZKFlowMgr::getInst()->leaveWalk(); }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
};

} // namespace

ZKFlowTraveller::~ZKFlowTraveller()
{
    // Timers outlive a traveller only when the flow itself is torn down; they stay with
    // the timer manager, which must not call back into this object.
    for (ZKTimer* timer : timers) timer->setTraveller(nullptr);
    for (ZKFlowTraveller* child : children) delete child;
}

void ZKFlowTraveller::init()
{
    curBlock = nullptr;
    parent = nullptr;
}

void ZKFlowTraveller::start(ZKFlowNode* node)
{
    WalkScope walking;
    enable = node != nullptr;
    while (enable) {
        curNode = node;
        const std::vector<ZKFlowBlockLine*>& blocks = node->getBlockLines();
        if (!blocks.empty()) {
            blocks.front()->setListenEnable(true);
            curBlock = blocks.front();
        }
        // The script may stop this traveller, or resume it through a trigger, which walks
        // on inside this call and leaves it stopped again.
        node->execute();
        if (!enable) return;

        std::vector<ZKFlowNode*> next = node->getNextNodeList();
        if (next.size() > 1) {
            enable = false;
            ZKFlowTraveller* firstChild = nullptr;
            for (ZKFlowNode* entry : next) {
                ZKFlowTraveller* child = new ZKFlowTraveller(); // owned by this traveller
                child->setCurFlowNode(entry);
                addChildNode(child);
                if (!firstChild) firstChild = child;
            }
            // A child's walk may discard its siblings; getNextTraveller then finds none.
            for (ZKFlowTraveller* child = firstChild; child; child = getNextTraveller(child)) {
                child->start(child->getCurFlowNode());
            }
            return;
        }
        if (next.empty()) {
            enable = false;
            return;
        }
        node = next.front();
    }
}

bool ZKFlowTraveller::trig(const std::string& trigger)
{
    if (!curBlock || curBlock->getScript() != trigger) return false;
    curBlock->setListenEnable(false);
    ZKFlowNode* target = curBlock->getNextNode();
    curNode = target;
    curBlock = nullptr;
    start(target);
    return true;
}

void ZKFlowTraveller::addChildNode(ZKFlowTraveller* child)
{
    child->setParentNode(this);
    children.push_back(child);
}

ZKFlowTraveller* ZKFlowTraveller::getNextTraveller(ZKFlowTraveller* child) const
{
    if (children.size() < 2) return nullptr;
    auto found = std::find(children.begin(), children.end(), child);
    if (found == children.end() || found + 1 == children.end()) return nullptr;
    return *(found + 1);
}

ZKFlowNode* ZKFlowTraveller::getBlockNextNode() const
{
    return curBlock ? curBlock->getNextNode() : nullptr;
}

ZKFlowTraveller* ZKFlowTraveller::getTraveller(ZKFlowNode* node)
{
    if (curNode == node) return this;
    for (ZKFlowTraveller* child : children) {
        if (ZKFlowTraveller* found = child->getTraveller(node)) return found;
    }
    return nullptr;
}

std::vector<ZKFlowTraveller*> ZKFlowTraveller::listAllTraveller()
{
    std::vector<ZKFlowTraveller*> all;
    pushSelfAndChildren(all);
    return all;
}

void ZKFlowTraveller::pushSelfAndChildren(std::vector<ZKFlowTraveller*>& out)
{
    out.push_back(this);
    for (ZKFlowTraveller* child : children) child->pushSelfAndChildren(out);
}

void ZKFlowTraveller::clearAllChildren()
{
    for (ZKFlowTraveller* child : children) {
        child->setEnable(false);
        child->clearSelfAndChildren();
    }
    children.clear();
}

void ZKFlowTraveller::clearSelfAndChildren()
{
    clearAllChildren();
    ZKFlowMgr::getInst()->throwToTrash(this);
}

void ZKFlowTraveller::addTimer(ZKTimer* timer)
{
    timers.push_back(timer);
    timer->setTraveller(this);
}

void ZKFlowTraveller::removeTimer(ZKTimer* timer)
{
    timer->stop();
    timer->setTraveller(nullptr);
    timers.erase(std::remove(timers.begin(), timers.end(), timer), timers.end());
}

void ZKFlowTraveller::removeAllTimer()
{
    // Each removal calls back into removeTimer, so work from a detached copy.
    std::vector<ZKTimer*> owned;
    owned.swap(timers);
    for (ZKTimer* timer : owned) {
        timer->setTraveller(nullptr);
        ZKTimerMgr::getInst()->removeTimer(timer);
    }
}
