// The open pop-ups kept in draw order, their touch bands, and the back key's way to the top.
#include "core/PopUpStack.h"

#include "core/BasePopView.h"

#include <algorithm>

namespace {

struct SOpenPopUp {
    BasePopView* pop;
    unsigned long entered; // orders pop-ups that share no ancestor (two scenes in a fade)
};

std::vector<SOpenPopUp>& entries()
{
    static std::vector<SOpenPopUp> list;
    return list;
}

std::vector<BasePopView*>& drawOrder()
{
    static std::vector<BasePopView*> list;
    return list;
}

unsigned long nextEntry = 0;

// `node` and its ancestors, the root first.
std::vector<const eng::Node*> pathFromRoot(const eng::Node* node)
{
    std::vector<const eng::Node*> path;
    for (; node; node = node->getParent()) path.push_back(node);
    std::reverse(path.begin(), path.end());
    return path;
}

size_t indexInParent(const eng::Node* child)
{
    const std::vector<eng::Node*>& siblings = child->getParent()->getChildren();
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), child) - siblings.begin());
}

// Whether `a` is drawn before `b`: children are drawn in their list's order and after their
// parent, so the first place the two paths part decides.
bool drawnBefore(const SOpenPopUp& a, const SOpenPopUp& b)
{
    const std::vector<const eng::Node*> pathA = pathFromRoot(a.pop);
    const std::vector<const eng::Node*> pathB = pathFromRoot(b.pop);
    if (pathA.front() != pathB.front()) return a.entered < b.entered;
    const size_t common = std::min(pathA.size(), pathB.size());
    for (size_t i = 1; i < common; ++i) {
        if (pathA[i] != pathB[i]) return indexInParent(pathA[i]) < indexInParent(pathB[i]);
    }
    return pathA.size() < pathB.size();
}

// Sorts the open pop-ups by draw order and hands each the band of its place.
void restack()
{
    std::vector<SOpenPopUp>& list = entries();
    std::stable_sort(list.begin(), list.end(), drawnBefore);
    std::vector<BasePopView*>& order = drawOrder();
    order.clear();
    for (size_t level = 0; level < list.size(); ++level) {
        order.push_back(list[level].pop);
        list[level].pop->setTouchLevel(static_cast<int>(level));
    }
}

} // namespace

namespace PopUpStack {

void add(BasePopView* pop)
{
    remove(pop);
    entries().push_back({pop, nextEntry++});
    restack();
}

void remove(BasePopView* pop)
{
    std::vector<SOpenPopUp>& list = entries();
    const auto gone = std::remove_if(list.begin(), list.end(), [pop](const SOpenPopUp& e) { return e.pop == pop; });
    if (gone == list.end()) return;
    list.erase(gone, list.end());
    restack();
}

void forget(BasePopView* pop)
{
    std::vector<SOpenPopUp>& list = entries();
    list.erase(std::remove_if(list.begin(), list.end(), [pop](const SOpenPopUp& e) { return e.pop == pop; }), list.end());
    std::vector<BasePopView*>& order = drawOrder();
    order.erase(std::remove(order.begin(), order.end(), pop), order.end());
}

const std::vector<BasePopView*>& open()
{
    return drawOrder();
}

BasePopView* topDialog()
{
    const std::vector<BasePopView*>& order = drawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if ((*it)->isModal() && (*it)->isVisibleInHierarchy()) return *it;
    }
    return nullptr;
}

bool answerBackKey()
{
    BasePopView* top = topDialog();
    return top && top->onBackKey();
}

} // namespace PopUpStack
