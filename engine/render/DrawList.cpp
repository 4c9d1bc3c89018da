// Recording of a frame's commands, their reach in frame pixels, and their comparison.
#include "engine/render/DrawList.h"

#include "engine/render/PictureCopy.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

// SDL rounds a copy's destination and rasterises triangles in ways of its own: a margin of
// one pixel around the exact extent holds whatever it touches.
constexpr float kMargin = 1.f;

// Low edges are rounded down and high edges up before the margin is added, so a part-covered pixel
// counts as touched. An x extent of 10.2 to 20.5 becomes 9 to 22, a width of 13.
SDL_Rect outwardRect(float x0, float y0, float x1, float y1)
{
    const float left = std::floor(x0) - kMargin, top = std::floor(y0) - kMargin;
    const float right = std::ceil(x1) + kMargin, bottom = std::ceil(y1) + kMargin;
    // Far off the frame is as good as just off it, and keeps the sums within an int.
    auto bounded = [](float v) { return static_cast<int>(std::clamp(v, -1.0e6f, 1.0e6f)); };
    // The clamp comes before the cast, because converting a float beyond int's range is undefined.
    const int l = bounded(left), t = bounded(top);
    return SDL_Rect{l, t, bounded(right) - l, bounded(bottom) - t};
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameRect(const SDL_FRect& a, const SDL_FRect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

} // namespace

// Right and bottom edges are exclusive, so rectangles that only touch do not meet: spans 0 to 10
// and 10 to 20 give an empty result.
SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b)
{
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// Empty operands are returned out of the way first; otherwise {0, 0, 0, 0} would stretch the
// result to the frame's origin.
SDL_Rect boundingUnion(const SDL_Rect& a, const SDL_Rect& b)
{
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// The batch must be closed along with the clearing: addTriangles looks at the last command
// whenever a batch is open, and an emptied list has none.
void DrawList::reset(int width, int height, Color4B clear)
{
    commands_.clear();
    vertices_.clear();
    batchOpen_ = false;
    width_ = width;
    height_ = height;
    clear_ = clear;
}

// Bounds are cut to the frame size given to reset, so reset has to come first. Closing the batch
// keeps painting order: triangles added later start a new batch after this command.
void DrawList::add(DrawCommand command)
{
    finishBounds(command);
    commands_.push_back(command);
    batchOpen_ = false;
}

// Only the last command can grow, because its vertices end the pool and each batch must stay one
// contiguous run. With 6 vertices pooled, a new batch of 3 starts at 6; 3 more that join it make
// its count 6 and leave its start alone.
void DrawList::addTriangles(const Texture* texture, unsigned version, SDL_BlendMode blend, const SDL_Rect* clip,
                            const SDL_Vertex* vertices, size_t count)
{
    // A batch without vertices must never be recorded, since finishBounds reads the first one
    // unconditionally.
    if (count == 0) return;
    const bool joins = batchOpen_ && [&] {
        const DrawCommand& last = commands_.back();
        return last.kind == DrawCommand::Kind::Geometry && last.texture == texture && last.version == version &&
               last.blend == blend && last.clipped == (clip != nullptr) && (!clip || sameRect(last.clip, *clip));
    }();
    if (!joins) {
        DrawCommand batch;
        batch.kind = DrawCommand::Kind::Geometry;
        batch.texture = texture;
        batch.version = version;
        batch.blend = blend;
        batch.clipped = clip != nullptr;
        if (clip) batch.clip = *clip;
        // An offset stays valid when the pool reallocates as it grows, which a pointer would not.
        batch.firstVertex = static_cast<uint32_t>(vertices_.size());
        commands_.push_back(batch);
        batchOpen_ = true;
    }
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    DrawCommand& batch = commands_.back();
    batch.vertexCount += static_cast<uint32_t>(count);
    // The bounds are worked out again over the whole batch, so they cover the vertices that were
    // already there.
    finishBounds(batch);
}

// Each kind yields its raw reach, which is then cut to the frame and to the clip. Whatever falls
// outside ends up with empty bounds, which the planner skips.
void DrawList::finishBounds(DrawCommand& command) const
{
    SDL_Rect reach{};
    switch (command.kind) {
    case DrawCommand::Kind::Copy: {
        const SDL_FRect& d = command.destination;
        reach = outwardRect(d.x, d.y, d.x + d.w, d.y + d.h);
        // The destination size is truncated to whole pixels before it is compared, so a 64 × 32
        // source drawn at 64.5 × 32 counts as unscaled.
        const int w = static_cast<int>(d.w), h = static_cast<int>(d.h);
        const bool scaled = command.source.w != w || command.source.h != h;
        command.exactUnderClip =
            command.flip == SDL_FLIP_NONE && (!scaled || PictureCopier::scalesWhole(w, h, width_, height_));
        break;
    }
    case DrawCommand::Kind::Geometry: {
        const SDL_Vertex* v = vertices_.data() + command.firstVertex;
        float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
        for (uint32_t i = 1; i < command.vertexCount; ++i) {
            x0 = std::min(x0, v[i].position.x);
            y0 = std::min(y0, v[i].position.y);
            x1 = std::max(x1, v[i].position.x);
            y1 = std::max(y1, v[i].position.y);
        }
        reach = outwardRect(x0, y0, x1, y1);
        command.exactUnderClip = false;
        break;
    }
    case DrawCommand::Kind::BlendRect:
        // The area is already in whole pixels, so it needs neither rounding nor margin.
        reach = command.area;
        command.exactUnderClip = true;
        break;
    }
    reach = intersection(reach, SDL_Rect{0, 0, width_, height_});
    if (command.clipped) reach = intersection(reach, command.clip);
    command.bounds = reach;
}

// Compares what determines the drawing. The bounds and exactUnderClip are left out because they
// are derived, and firstVertex because the same triangles may sit elsewhere in the other list's
// pool.
bool DrawList::sameDrawing(const DrawCommand& a, const DrawList& other, const DrawCommand& b) const
{
    if (a.stale || b.stale || a.kind != b.kind || a.blend != b.blend || a.clipped != b.clipped) return false;
    if (a.clipped && !sameRect(a.clip, b.clip)) return false;
    switch (a.kind) {
    case DrawCommand::Kind::Copy:
        return a.texture == b.texture && a.version == b.version && a.flip == b.flip && a.color == b.color &&
               sameRect(a.source, b.source) && sameRect(a.destination, b.destination);
    case DrawCommand::Kind::Geometry:
        // The counts are compared first so that both runs hold the bytes memcmp reads. Equal
        // numbers with different bytes, such as 0.0 and -0.0, count as a change, which merely
        // costs a redraw.
        return a.texture == b.texture && a.version == b.version && a.vertexCount == b.vertexCount &&
               std::memcmp(vertices(a), other.vertices(b), sizeof(SDL_Vertex) * a.vertexCount) == 0;
    case DrawCommand::Kind::BlendRect:
        return a.color == b.color && sameRect(a.area, b.area);
    }
    return false;
}

bool DrawList::sameFrame(const DrawList& other) const
{
    return width_ == other.width_ && height_ == other.height_ && clear_ == other.clear_;
}

// The mark lasts as long as the command stays in the list. A null texture would match every
// command recorded without one.
void DrawList::forgetTexture(const Texture* texture)
{
    for (DrawCommand& command : commands_) {
        if (command.texture == texture) command.stale = true;
    }
}

// Commands and vertices have to move together, since each firstVertex counts into its own list's
// pool.
void DrawList::swap(DrawList& other) noexcept
{
    commands_.swap(other.commands_);
    vertices_.swap(other.vertices_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(clear_, other.clear_);
    std::swap(batchOpen_, other.batchOpen_);
}

} // namespace eng
