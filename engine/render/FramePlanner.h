// Engine-internal: decides how much of a frame must be drawn again, given the frame drawn
// last (its pixels still in the frame) and a cached layer (the pixels after the first
// commands that have stayed the same for a while).
//
// Why the result is the full redraw's, pixel for pixel: a pixel's value is a function of
// the commands that reach it, in order. The two lists are matched in order; every command
// without an equal partner (changed, added, removed) marks the pixels it can reach (its
// bounds, before and after). Outside those areas each pixel is reached by the same
// commands as last frame and keeps its value. Inside, the pixels are first set to what the
// frame holds before the commands drawn again (the cached layer, or the clear colour), then
// every command that reaches the area is drawn clipped to it. A command whose pixels a
// clip could alter (a scaled copy, a triangle batch) is never cut by an area: the area
// grows to take it whole.
#pragma once

#include "engine/render/DrawList.h"

#include <array>
#include <cstddef>
#include <vector>

namespace eng {

struct FramePlan {
    static constexpr size_t kNone = static_cast<size_t>(-1);

    /// Frame areas to draw again; none when the frame is the last one.
    std::vector<SDL_Rect> areas;
    /// The one area is the whole frame.
    bool whole = false;
    /// Commands before this one come from the cached layer.
    size_t start = 0;
    /// The areas start from the cached layer's pixels (else from the clear colour).
    bool fromCachedLayer = false;
    /// A whole frame keeps its pixels after this many commands as the new cached layer.
    size_t cacheAfter = kNone;
};

class FramePlanner {
public:
    /// Frames the first commands must stay the same before they become the cached layer.
    static constexpr size_t kSteadyFrames = 8;
    /// Redrawing more than this share of the frame is done as a whole frame.
    static constexpr double kWholeShare = 0.6;
    /// Commands looked ahead to match a list again after an insertion or a removal.
    static constexpr size_t kLookAhead = 8;
    /// Areas beyond this many are merged into one.
    static constexpr size_t kMaxAreas = 8;

    /// The plan for `current` after `previous` (the frame the pixels show), or a whole
    /// frame when there is none (after forget()).
    const FramePlan& plan(const DrawList& previous, const DrawList& current);
    /// The whole frame has been kept after `commands` commands.
    void cachedLayerTaken(size_t commands);
    /// The frame's pixels are no longer the last list's: the next plan draws everything.
    void forget();
    /// Commands the cached layer holds (0: none).
    size_t cachedCommands() const { return cacheValid_ ? cachePrefix_ : 0; }

private:
    void planWhole();
    void markChanged(const DrawList& previous, const DrawList& current, size_t from);
    void addArea(SDL_Rect area);
    void growAroundInexact(const DrawList& current);
    void mergeOverlapping();
    size_t steadyPrefix(size_t prefix);
    /// Pixels the commands [from, to) cover within the plan's areas: what drawing them there costs.
    long long redrawCost(const std::vector<DrawCommand>& commands, size_t from, size_t to) const;
    /// Pixels a whole frame from the command `from` on covers, the frame's copy included.
    long long wholeCost(const std::vector<DrawCommand>& commands, size_t from) const;

    FramePlan plan_;
    bool havePrevious_ = false;
    bool cacheValid_ = false;
    size_t cachePrefix_ = 0;
    std::array<size_t, kSteadyFrames> history_{};
    size_t historyCount_ = 0;
    size_t historyNext_ = 0;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
};

} // namespace eng
