// Engine-internal: copying a picture (an SDL surface in the frame's format) onto the
// off-screen frame as SDL's software renderer copies a texture: the destination cut to
// whole pixels, the colour and alpha modulation, the blend mode. Two things differ, and
// both make the pixels inside a clip independent of the clip, which redrawing parts of a
// frame relies on: a picture shown at another size is first scaled whole (nearest texel,
// as SDL samples; SDL itself does this only for copies that leave the frame) and then
// copied unscaled, and the plain alpha blend goes through blendPictureOver (SDL's
// arithmetic, four pixels at a time).
#pragma once

#include "engine/base/Color.h"

#include <SDL.h>

namespace eng {

class PictureCopier {
public:
    PictureCopier() = default;
    PictureCopier(const PictureCopier&) = delete;
    PictureCopier& operator=(const PictureCopier&) = delete;
    ~PictureCopier();

    /// True when a copy shown `width` × `height` on a frame of `frameWidth` × `frameHeight`
    /// is scaled whole first. A larger one is scaled by SDL straight into the frame, and a
    /// clip changes its sampling.
    static bool scalesWhole(int width, int height, int frameWidth, int frameHeight);

    /// Copies the `source` part of `picture` (`scaled`: the same part already at the
    /// target's size, or null) onto `target` of `frame`, within `clip`.
    void copy(SDL_Surface* frame, SDL_Surface* picture, SDL_Rect source, SDL_Surface* scaled, const SDL_Rect& target,
              Color4B modulation, SDL_BlendMode blend, const SDL_Rect& clip);
    /// Frees the scaling scratch when no copy of the frame just drawn needed it.
    void endFrame();

private:
    SDL_Surface* scratch(int width, int height, Uint32 format);

    SDL_Surface* scratch_ = nullptr; ///< pictures scaled whole for one copy
    bool scratchUsed_ = false;
};

/// A new surface holding the `source` part of `picture` scaled to `width` × `height`
/// (nearest texel); null when it cannot be made.
SDL_Surface* scaledPicture(SDL_Surface* picture, const SDL_Rect& source, int width, int height);

} // namespace eng
