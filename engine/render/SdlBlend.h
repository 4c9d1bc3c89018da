// Engine-internal: the SDL blend mode of a draw call, shared by the backends and the frame
// benchmark's raw-SDL replay so that both blend exactly the calls the engine blends.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <SDL.h>

namespace eng {

inline SDL_BlendMode sdlBlend(BlendMode blend)
{
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

/// The blend mode of a rectangle copy of `texture`: an opaque picture at full colour
/// covers what is below it, and blending it would give the same pixels at several times
/// the cost of a plain copy.
inline SDL_BlendMode copyBlend(const Texture& texture, Color4B tint, BlendMode blend)
{
    const bool covers = blend == BlendMode::Alpha && texture.isOpaque() && tint == Color4B(255, 255, 255, 255);
    return covers ? SDL_BLENDMODE_NONE : sdlBlend(blend);
}

} // namespace eng
