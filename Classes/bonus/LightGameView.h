// LightGameView: the row of five lamps over the reels of a falling level, lit in index
// order.
//
// Ownership: a child of the reels; the lamps are its children.
#pragma once

#include "engine/scene/Layer.h"

#include <array>

class LightView;

class LightGameView : public eng::Layer {
public:
    static constexpr int kLampCount = 5;

    /// Hands the view to the autorelease pool and builds the five lamps, all unlit.
    void initView();
    /// Lights lamp `index`; an index outside 0 to 4 is ignored.
    void light(int index);
    /// Darkens all five lamps.
    void clearLight();
    /// True when lamp 0 is lit, which it is whenever any lamp is.
    bool hasOneLight() const;
    /// The five lamps, in lighting order.
    const std::array<LightView*, kLampCount>& getLamps() const { return lamps; }

private:
    std::array<LightView*, kLampCount> lamps{}; // children
};
