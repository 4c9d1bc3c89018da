// ZKMarker: the "YOU ARE HERE" marker, a caption box ("main/you_are_here.png") with a tip
// ("main/you_are_here_tip.png") pointing down at the marker's own x. The box may stand
// beside the tip (setBoxOffset), so the marker keeps clear of what is around the spot it
// points at (the map's cards, the screen's edge) while the tip still points at the spot.
// The node's position is where it floats above the spot: the tip's point lies 44 points
// below it.
//
// Ownership: `new`, then createView() hands it to the autorelease pool; the parent that adds
// it owns it.
#pragma once

#include "engine/scene/Node.h"

class ZKImage;

class ZKMarker : public eng::Node {
public:
    static constexpr const char* kBoxPicture = "main/you_are_here.png";
    static constexpr const char* kTipPicture = "main/you_are_here_tip.png";
    /// Size of the box picture (assetgen draws it so).
    static constexpr float kBoxWidth = 150.f;
    static constexpr float kBoxHeight = 58.f;
    /// Half the tip's width: how far from the box's ends the tip may stand.
    static constexpr float kTipHalfWidth = 18.f;

    /// The box centred over the tip.
    void createView();
    /// Moves the box `dx` points sideways; the tip stays, within the box's straight part.
    void setBoxOffset(float dx);

    ZKImage* getBox() const { return box; }
    ZKImage* getTip() const { return tip; }

private:
    ZKImage* box = nullptr; // child
    ZKImage* tip = nullptr; // child
};
