// The marker's two pictures and the box's sideways offset.
#include "widgets/ZKMarker.h"

#include "widgets/ZKImage.h"

#include <algorithm>

namespace {

// The box floats 15 points above the node's position, the tip hangs 27 below it, its top
// tucked under the box's lower frame.
constexpr float kBoxY = 15.f;
constexpr float kTipY = -27.f;

} // namespace

void ZKMarker::createView()
{
    autorelease();
    box = new ZKImage();
    box->createView(kBoxPicture);
    box->setPosition(0.f, kBoxY);
    addChild(box);
    tip = new ZKImage();
    tip->createView(kTipPicture);
    tip->setPosition(0.f, kTipY);
    addChild(tip);
}

void ZKMarker::setBoxOffset(float dx)
{
    box->setPositionX(dx);
    // The tip keeps pointing at the node's x unless that would put it past the box's end;
    // then it stands at the end, still over the spot's neighbourhood.
    const float reach = kBoxWidth / 2.f - kTipHalfWidth;
    tip->setPositionX(std::clamp(0.f, dx - reach, dx + reach));
}
