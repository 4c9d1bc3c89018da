// The design area (1136 × 640 points, origin bottom left, y up) stretched over the frame
// (pixels, origin top left, y down) with the exact-fit policy: each axis scaled on its own
// so the whole design area fills the whole frame.
#pragma once

#include "engine/base/Geometry.h"

namespace eng {

class DesignViewport {
public:
    DesignViewport() = default;
    DesignViewport(Size designSize, Size frameSize) : design_(designSize), frame_(frameSize) {}

    Size designSize() const { return design_; }
    Size frameSize() const { return frame_; }
    void setDesignSize(Size size) { design_ = size; }
    void setFrameSize(Size size) { frame_ = size; }

    float scaleX() const { return design_.width > 0.f ? frame_.width / design_.width : 1.f; }
    float scaleY() const { return design_.height > 0.f ? frame_.height / design_.height : 1.f; }

    /// A design point as a frame pixel position.
    Vec2 toFrame(Vec2 design) const { return {design.x * scaleX(), (design_.height - design.y) * scaleY()}; }
    /// A frame pixel position (a mouse or a finger) as a design point.
    Vec2 toDesign(Vec2 frame) const { return {frame.x / scaleX(), design_.height - frame.y / scaleY()}; }
    /// The map from design space to frame pixels as a transform.
    AffineTransform designToFrame() const
    {
        return {scaleX(), 0.f, 0.f, -scaleY(), 0.f, design_.height * scaleY()};
    }

private:
    Size design_{1136.f, 640.f};
    Size frame_{1136.f, 640.f};
};

} // namespace eng
