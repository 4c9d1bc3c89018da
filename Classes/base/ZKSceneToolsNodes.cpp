// ZKSceneTools, node half: centring in the window, hide / show / destroy in the shape of
// call-back actions, and depth-first enumeration of a subtree.
#include "base/ZKSceneTools.h"

#include "engine/scene/Sprite.h"
#include "engine/time/App.h"

// Half the space left over on each axis: a 336 × 240 node in a 1136 × 640 window goes to (400,
// 200). A null node counts as size zero and gets the window's centre.
eng::Vec2 ZKSceneTools::getMidPos(eng::Node* node)
{
    const eng::App* app = eng::App::instance();
    const eng::Size window = app ? app->getWinSize() : eng::Size();
    const eng::Size size = node ? node->getContentSize() : eng::Size();
    return eng::Vec2((window.width - size.width) / 2.f, (window.height - size.height) / 2.f);
}

void ZKSceneTools::hide(eng::Ref* node)
{
    if (auto* n = dynamic_cast<eng::Node*>(node)) n->setVisible(false);
}

void ZKSceneTools::show(eng::Ref* node)
{
    // The cast of a null pointer gives null, so null is ignored like any other non-node.
    auto* n = dynamic_cast<eng::Node*>(node);
    if (!n) return;
    n->setVisible(true);
    if (dynamic_cast<eng::Sprite*>(n)) n->setOpacity(255);
}

void ZKSceneTools::destroy(eng::Ref* node)
{
    if (auto* n = dynamic_cast<eng::Node*>(node)) n->removeFromParentAndCleanup(true);
}

// Neither `node` itself nor a clearing of `out` is included: a child a holding a1, then a child b,
// append a, a1, b.
void ZKSceneTools::getAllChildren(eng::Node* node, std::vector<eng::Node*>& out)
{
    if (!node) return;
    for (eng::Node* child : node->getChildren()) {
        out.push_back(child);
        getAllChildren(child, out);
    }
}
