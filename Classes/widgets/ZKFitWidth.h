// Shrinking a number label to the place it has: both label families hold a width their
// text may not pass (a badge's inside, a banner's box) and scale down to it after every
// change of text, never up.
#pragma once

#include "engine/scene/Node.h"

/// Scales `label` so that its content is at most `width` points wide (1 when it fits).
inline void shrinkToWidth(eng::Node& label, float width)
{
    const float contentWidth = label.getContentSize().width;
    label.setScale(contentWidth > width ? width / contentWidth : 1.f);
}
