// LightView: one lamp over the reels of a falling level. The unlit lamp is a still
// picture; the lit lamp is a sprite that runs its five-frame glow for ever and is shown
// only while the lamp is lit.
//
// Ownership: a child of LightGameView; its two pictures are its children.
#pragma once

#include "engine/scene/Node.h"

namespace eng {
class Sprite;
} // namespace eng

class LightView : public eng::Node {
public:
    /// Frames of a lit lamp's strip, each this size, side by side.
    static constexpr int kFrameCount = 5;
    static constexpr float kFrameWidth = 240.f;
    static constexpr float kFrameHeight = 140.f;
    static constexpr float kFrameSeconds = 0.1f;

    /// Hands the lamp to the autorelease pool and builds lamp `index` (0 to 4), unlit.
    void initView(int index);
    /// Lights (true) or darkens the lamp.
    void light(bool on);
    /// True while the lit glow is shown.
    bool isLight() const;

private:
    /// The glow of lamp `index`, looping for ever on `sprite`.
    static void runGlow(eng::Sprite* sprite, int index);

    eng::Sprite* litSprite = nullptr; // child
};
