// Engine-internal: the SDL objects behind an SdlRenderer, and its batch and texture
// bookkeeping. Included by backend sources only, never by a public header.
#pragma once

#include "engine/render/Renderer.h"

#include <SDL.h>

#include <unordered_map>
#include <vector>

namespace eng {

/// A rectangle of frame pixels to blend one colour over.
struct ColorRect {
    SDL_Rect area;
    Color4B color;
};

struct SdlDevice {
    struct DeviceTexture {
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
    };

    SDL_Renderer* renderer = nullptr;
    SDL_Window* window = nullptr;   ///< set for the window backend
    SDL_Surface* surface = nullptr; ///< set for the off-screen backend
    std::unordered_map<const Texture*, DeviceTexture> textures;
    // Textures whose device copies went with a lost context; restoreTextures() uploads them.
    std::vector<const Texture*> lostTextures;
    std::vector<SDL_Vertex> batch;
    const Texture* batchTexture = nullptr;
    BlendMode batchBlend = BlendMode::Alpha;
    std::vector<SDL_Rect> clips;

    SdlDevice() = default;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;
    /// Frees the textures, then the renderer, the window and the surface.
    ~SdlDevice();

    /// The device copy of `texture`, made or refreshed now; null when it cannot be made.
    SDL_Texture* deviceTextureFor(const Texture& texture);
    /// Draws the quad `vertices` (corners 0 1 2 / 0 2 3) as one rectangle copy when its
    /// frame corners and texture corners are both axis-aligned; false when it is not such
    /// a quad.
    bool drawAsCopy(const Texture& texture, const TexVertex* vertices, const AffineTransform& toFrame,
                    Color4B tint, BlendMode blend);
    /// True when the frame is a surface in memory that blendInPlace can write to.
    bool canBlendInPlace() const;
    /// Blends `fill` into the frame's pixels, within the clip, after what SDL has queued.
    void blendInPlace(const ColorRect& fill);
};

} // namespace eng
