// Engine-internal: sends a recorded frame to an SDL device, either whole (a window, whose
// pixels do not survive a present) or, for a frame kept in memory, only where it differs
// from the last one (FramePlanner), starting those areas from the cached layer: a copy of
// the frame after the commands that have stayed the same, taken when a frame is drawn
// whole anyway or once more of them have stayed the same for a while. A veil right over
// the layer (a fade over a still screen) is blended from the layer in the same pass.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/FramePlanner.h"

#include <cstdint>
#include <vector>

namespace eng {

struct RenderStats;
struct SdlDevice;

class RetainedFrame {
public:
    /// Draws `current` on `device`: all of it, or with `retain` what differs from the frame
    /// drawn last. `current` is kept as that frame; the list given back is the one before it.
    void draw(SdlDevice& device, DrawList& current, bool retain, RenderStats& stats);
    /// The frame's pixels are not the last list's any more: the next frame is drawn whole.
    void forget();
    /// `texture` is gone: no command of the last frame that drew it compares equal again.
    void forgetTexture(const Texture* texture);
    /// Commands the cached layer holds (0: none).
    size_t cachedCommands() const { return planner_.cachedCommands(); }

private:
    void clearArea(SdlDevice& device, const SDL_Rect& area, Color4B color, bool whole);
    void restoreArea(SdlDevice& device, const SDL_Rect& area);
    /// True when the command at `index` blends one colour over all of `area` (a veil).
    static bool veilsWhole(const std::vector<DrawCommand>& commands, size_t index, const SDL_Rect& area);
    /// Restores `area` from the cached layer with `color` blended over it, in one pass.
    void veilArea(SdlDevice& device, const SDL_Rect& area, Color4B color);
    void keepLayer(SdlDevice& device, size_t commands);

    DrawList previous_;
    FramePlanner planner_;
    std::vector<uint8_t> layer_; ///< the cached layer's pixels, rows as the frame's
};

} // namespace eng
