// The drawing interface every node draws through: textured and coloured triangles under an
// affine transform, with a tint and a blend mode, and a stack of clip rectangles. Node
// space is design points; the renderer adds the design-to-frame map itself. Backends: an
// SDL2 window, the SDL2 software renderer into an off-screen surface, OpenGL ES 2 on the
// current context (a phone's surface, an SDL window's GLES context), and none.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/DesignViewport.h"

#include <cstddef>
#include <string>

namespace eng {

class Texture;

enum class BlendMode { Alpha, Additive };

/// A corner of a textured triangle: a point in node space and a texture position in
/// pixels from the texture's top left.
struct TexVertex {
    Vec2 position;
    Vec2 uv;
};

/// A corner of a coloured triangle in node space.
struct ColorVertex {
    Vec2 position;
    Color4B color;
};

/// What one frame drew (tests and the benchmark read it).
struct RenderStats {
    size_t texturedTriangles = 0;
    size_t colorTriangles = 0;
    size_t batches = 0; ///< draw calls sent to the device
    size_t uploads = 0; ///< textures sent to the device (first use, changed pixels)
    /// Frame pixels drawn again (the whole frame, but with the cached layer).
    size_t redrawnPixels = 0;
    /// Draw calls whose pixels came from the cached layer or from the last frame instead.
    size_t cachedCommands = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    const DesignViewport& viewport() const { return viewport_; }
    /// Sets the design area that is stretched over the frame.
    void setDesignSize(Size size) { viewport_.setDesignSize(size); }

    /// Starts a frame cleared to `clear`.
    virtual void beginFrame(Color4B clear = Color4B(0, 0, 0, 255)) = 0;
    /// Finishes the frame (shows it, for a window).
    virtual void endFrame() = 0;

    /// Draws `count` / 3 triangles of `texture`, each vertex mapped by `world`, the texture
    /// multiplied by `tint` (alpha included).
    virtual void drawTexturedTriangles(const Texture& texture, const TexVertex* vertices, size_t count,
                                       const AffineTransform& world, Color4B tint, BlendMode blend) = 0;
    /// Draws `count` / 3 coloured triangles mapped by `world`.
    virtual void drawColorTriangles(const ColorVertex* vertices, size_t count,
                                    const AffineTransform& world, BlendMode blend) = 0;
    /// Limits drawing to the screen bounds of `rect` (node space) under `world`, within the
    /// clip already in force.
    virtual void pushClip(const Rect& rect, const AffineTransform& world) = 0;
    /// Restores the clip in force before the matching pushClip.
    virtual void popClip() = 0;

    /// Draws the `textureRect` (pixels, top-left origin) of `texture` onto `localRect`.
    /// `rotated` marks a sprite-sheet frame stored turned a quarter clockwise in the sheet.
    void drawTexturedQuad(const Texture& texture, const Rect& textureRect, const Rect& localRect,
                          const AffineTransform& world, Color4B tint, BlendMode blend = BlendMode::Alpha,
                          bool rotated = false);

    /// Writes the last finished frame as a PNG; false when the backend has no pixels.
    virtual bool saveFrame(const std::string& path) { (void)path; return false; }
    /// Forgets every device copy of every texture (the drawing context is gone).
    virtual void contextLost() {}
    /// Uploads again every texture that was drawn before the context was lost.
    virtual void restoreTextures() {}

    /// The cached layer: a backend that offers it keeps the finished frame, and a copy of
    /// it after the draw calls that have stayed the same from frame to frame; the next
    /// frame draws again only where calls changed, starting there from that copy, and ends
    /// with exactly the pixels drawing every call would give. A backend that declines
    /// draws every call every frame.
    virtual bool offersCachedLayer() const { return false; }
    /// Turns the cached layer on (where offered, the default) or off.
    virtual void setCachedLayerEnabled(bool enabled) { (void)enabled; }

    /// Counts of the frame in progress (or the last one, after endFrame).
    const RenderStats& stats() const { return stats_; }

protected:
    DesignViewport viewport_;
    RenderStats stats_;
};

} // namespace eng
