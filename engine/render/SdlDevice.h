// Engine-internal: the SDL objects behind an SdlRenderer, its device textures, the frame
// being recorded, and the drawing of one recorded command. Included by backend sources
// only, never by a public header.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/PictureCopy.h"
#include "engine/render/Renderer.h"
#include "engine/render/RetainedFrame.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/SurfaceBlend.h"

#include <SDL.h>

#include <unordered_map>
#include <vector>

namespace eng {

struct SdlDevice {
    /// A texture's device copies: SDL's texture (the window's; off screen only for triangles
    /// and mirrored copies, made when first needed) and, off screen, its pixels in the
    /// frame's format, which rectangle copies are drawn from.
    struct DeviceTexture {
        SDL_Texture* texture = nullptr;
        unsigned textureVersion = 0;
        SDL_Surface* picture = nullptr;
        unsigned pictureVersion = 0;
        /// Frees both copies.
        void free();
    };

    SDL_Renderer* renderer = nullptr;
    SDL_Window* window = nullptr;   ///< set for the window backend
    SDL_Surface* surface = nullptr; ///< set for the off-screen backend
    /// The pixel format of device textures: the frame's own for the off-screen backend,
    /// so that SDL blends through its fast paths.
    Uint32 textureFormat = SDL_PIXELFORMAT_RGBA32;
    std::unordered_map<const Texture*, DeviceTexture> textures;
    // Textures whose device copies went with a lost context; restoreTextures() uploads them.
    std::vector<const Texture*> lostTextures;
    /// Pictures kept at the size the frame shows them, and the copying of pictures onto
    /// the frame (the off-screen backend only).
    ScaledCopies scaledCopies;
    PictureCopier copier;
    /// The frame being recorded, and the frames already drawn.
    DrawList frame;
    RetainedFrame retained;
    bool cachedLayer = true; ///< redraw only what changed (where frames are in memory)
    uint64_t frameNumber = 0;
    std::vector<SDL_Rect> clips;        ///< the clip stack, in frame pixels
    std::vector<SDL_Vertex> triangles;  ///< scratch of one call's triangles

    SdlDevice() = default;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;
    /// Frees the textures, then the renderer, the window and the surface.
    ~SdlDevice();

    /// SDL's texture of `texture`, made or refreshed now; null when it cannot be made.
    SDL_Texture* deviceTextureFor(const Texture& texture);
    /// The off-screen pixels of `texture`, made or refreshed now; null when they cannot be made.
    SDL_Surface* pictureFor(const Texture& texture);
    /// Makes `texture`'s device copies again after a lost context; false when it cannot.
    bool restore(const Texture& texture);
    /// True when the frame is a surface in memory: colour rectangles are blended straight
    /// into it, scaled copies are kept, and a cached layer can be kept.
    bool framesInMemory() const { return surface != nullptr; }
    /// Byte positions of the channels in the frame's pixels.
    PixelLayout frameLayout() const;

    /// Sends `command` of `list`, clipped further to `area` when that is given.
    void draw(const DrawList& list, const DrawCommand& command, const SDL_Rect* area);
    /// Sets SDL's clip rectangle (none: the whole frame) unless it is set so already.
    void setClip(const SDL_Rect* clip);

private:
    void copyPicture(const DrawCommand& command, const SDL_Rect* limit);
    void blendInPlace(const SDL_Rect& area, Color4B color);

    bool clipKnown_ = false;
    bool clipOn_ = false;
    SDL_Rect clip_{};
};

} // namespace eng
