// Layer: a node covering the whole design area, the usual root of a screen's content and
// of pop-ups. Anchor (0, 0), so its position is its bottom-left corner.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node {
public:
    /// An autoreleased layer the size of the design area.
    static Layer* create();
    Layer();
};

} // namespace eng
