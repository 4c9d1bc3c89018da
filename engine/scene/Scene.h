// Scene: the root of what App shows. Its content size is the design size and its anchor
// (0, 0). App calls onEnter when it starts showing a scene and onEnterTransitionDidFinish
// once it is fully on screen; a transition scene (a fade) is itself a Scene that enters the
// incoming scene early and hands over to it with App::replaceScene when it is done.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    /// An autoreleased, empty scene.
    static Scene* create();
    Scene();
};

} // namespace eng
