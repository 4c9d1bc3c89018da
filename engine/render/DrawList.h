// Engine-internal: one frame of an SDL backend's drawing as the commands it sends to SDL
// (rectangle copies, triangle batches, colour rectangles blended in place), each with the
// clip in force and the frame pixels it can touch. Building the frame as a list first lets
// the backend compare it with the last frame and redraw only what changed (RetainedFrame).
// Included by backend sources only, never by a public header.
#pragma once

#include "engine/base/Color.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Texture;

struct DrawCommand {
    enum class Kind : uint8_t { Copy, Geometry, BlendRect };

    Kind kind = Kind::Copy;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_RendererFlip flip = SDL_FLIP_NONE;  ///< Copy
    bool clipped = false;
    bool stale = false;                     ///< its texture is gone: equal to nothing
    const Texture* texture = nullptr;       ///< Copy, Geometry (null: coloured triangles)
    unsigned version = 0;                   ///< the texture's version when recorded
    Color4B color{255, 255, 255, 255};      ///< Copy: colour and alpha modulation; BlendRect: the colour
    SDL_Rect source{};                      ///< Copy: texture pixels
    SDL_FRect destination{};                ///< Copy: frame pixels
    SDL_Rect area{};                        ///< BlendRect: frame pixels
    SDL_Rect clip{};                        ///< when clipped
    uint32_t firstVertex = 0;               ///< Geometry: its vertices in the list's pool
    uint32_t vertexCount = 0;
    /// Frame pixels the command can change (within its clip and the frame; may be empty).
    SDL_Rect bounds{};
    /// True when drawing it under any smaller clip changes no pixel inside that clip, as
    /// the off-screen backend draws it: a copy that is not mirrored and not scaled past the
    /// frame's size (PictureCopy.h), or a blended rectangle. SDL adjusts the sampling of
    /// what it scales to the part a clip leaves, and a triangle batch may hold such copies.
    bool exactUnderClip = false;
};

class DrawList {
public:
    /// Empties the list for a frame of `width` × `height` pixels cleared to `clear`.
    void reset(int width, int height, Color4B clear);

    /// Appends `command` (its bounds are worked out here from its geometry and clip).
    void add(DrawCommand command);
    /// Appends triangles of `texture` (null: coloured); they join the last command when it
    /// is a batch of the same texture, blend mode and clip still open for more.
    void addTriangles(const Texture* texture, unsigned version, SDL_BlendMode blend, const SDL_Rect* clip,
                      const SDL_Vertex* vertices, size_t count);
    /// Lets no later triangles join the last batch.
    void closeBatch() { batchOpen_ = false; }

    const std::vector<DrawCommand>& commands() const { return commands_; }
    const SDL_Vertex* vertices(const DrawCommand& command) const { return vertices_.data() + command.firstVertex; }
    int width() const { return width_; }
    int height() const { return height_; }
    Color4B clearColor() const { return clear_; }
    bool empty() const { return commands_.empty(); }

    /// True when `a` (of this list) and `b` (of `other`) draw the same pixels wherever they draw.
    bool sameDrawing(const DrawCommand& a, const DrawList& other, const DrawCommand& b) const;
    /// True when both lists start from the same frame: size and clear colour.
    bool sameFrame(const DrawList& other) const;
    /// Marks every command of `texture` as drawn from a picture that is gone, so none
    /// compares equal to a later command (a new texture may reuse the address).
    void forgetTexture(const Texture* texture);
    void swap(DrawList& other) noexcept;

private:
    void finishBounds(DrawCommand& command) const;

    std::vector<DrawCommand> commands_;
    std::vector<SDL_Vertex> vertices_;
    int width_ = 0;
    int height_ = 0;
    Color4B clear_{0, 0, 0, 255};
    bool batchOpen_ = false;
};

/// The intersection of two rectangles; empty (w or h 0) when they do not meet.
SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b);
/// The smallest rectangle holding both (an empty one adds nothing).
SDL_Rect boundingUnion(const SDL_Rect& a, const SDL_Rect& b);
inline bool isEmpty(const SDL_Rect& r)
{
    return r.w <= 0 || r.h <= 0;
}
inline bool contains(const SDL_Rect& outer, const SDL_Rect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
inline long long areaOf(const SDL_Rect& r)
{
    return isEmpty(r) ? 0 : static_cast<long long>(r.w) * r.h;
}

} // namespace eng
