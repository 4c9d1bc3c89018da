// Recording of the frame's calls as SDL commands: vertices through the node transform and
// the design-to-frame map, texture coordinates normalised, clips in frame pixels.
#include "engine/render/SdlRenderer.h"

#include "engine/render/SdlBlend.h"
#include "engine/render/SdlDevice.h"
#include "engine/render/SdlQuads.h"
#include "engine/render/SdlTriangles.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace eng {
namespace {

// Turns draw calls into commands in the device's frame and replays them later. Vertices go through
// the world transform, then the viewport's design-to-frame map, and each command takes the
// innermost entry of the clip stack, which beginFrame empties. Upright textured quads become
// copies, a plain blended rectangle may become a BlendRect, and other shapes go out as triangles.
// drawRecordedFrame hands the commands to the retained layer, then resets the frame. Textures are
// tracked by address, so the class observes their destruction; contextLost frees the device
// textures and lists them for restoreTextures.
struct ColorRect {
    SDL_Rect area;
    Color4B color;
};

// The six corners 0 1 2 / 0 2 3 of an upright rectangle of one colour, as the frame pixels
// SDL_RenderFillRect fills for it (position and size each truncated, at least one pixel);
// nothing for any other shape.
std::optional<ColorRect> uprightFill(const ColorVertex* v, const AffineTransform& toFrame)
{
    for (int i = 1; i < 6; ++i) {
        if (!(v[i].color == v[0].color)) return std::nullopt;
    }
    if (!(v[3].position == v[0].position) || !(v[4].position == v[2].position)) return std::nullopt;
    const Vec2 p0 = toFrame.apply(v[0].position), p1 = toFrame.apply(v[1].position);
    const Vec2 p2 = toFrame.apply(v[2].position), p3 = toFrame.apply(v[5].position);
    // Compared exactly, without the tolerance of quadAsCopy: a rectangle even slightly off upright
    // goes to the triangle path.
    if (p0.y != p1.y || p1.x != p2.x || p2.y != p3.y || p3.x != p0.x) return std::nullopt;
    const float w = std::abs(p1.x - p0.x), h = std::abs(p3.y - p0.y);
    // Written as a negated test so that NaN sizes are refused as well as zero ones.
    if (!(w > 0.f) || !(h > 0.f)) return std::nullopt;
    // An x from 10.7 to 31.2 gives x 10 and width 20; a width of 0.4 becomes 1.
    return ColorRect{SDL_Rect{static_cast<int>(std::min(p0.x, p1.x)), static_cast<int>(std::min(p0.y, p3.y)),
                             std::max(static_cast<int>(w), 1), std::max(static_cast<int>(h), 1)},
                    v[0].color};
}

// The pointer goes into the clips vector, so it holds only until the next push or pop; null means
// unclipped.
const SDL_Rect* clipOf(const SdlDevice& d)
{
    return d.clips.empty() ? nullptr : &d.clips.back();
}

// Copies the rectangle into the command, since the clip stack changes before the frame is drawn.
void setClip(DrawCommand& command, const SDL_Rect* clip)
{
    command.clipped = clip != nullptr;
    if (clip) command.clip = *clip;
}

} // namespace

SdlRenderer::SdlRenderer(std::unique_ptr<SdlDevice> device) : device_(std::move(device))
{
    Texture::addObserver(this);
}

SdlRenderer::~SdlRenderer()
{
    // Must happen while device_ is still alive, because onTextureDestroyed uses it; members are
    // destroyed after this body.
    Texture::removeObserver(this);
}

size_t SdlRenderer::deviceTextureCount() const
{
    return device_->textures.size();
}

bool SdlRenderer::offersCachedLayer() const
{
    return device_->framesInMemory();
}

void SdlRenderer::setCachedLayerEnabled(bool enabled)
{
    device_->cachedLayer = enabled;
}

void SdlRenderer::beginFrame(Color4B clear)
{
    SdlDevice& d = *device_;
    stats_ = RenderStats();
    ++d.frameNumber;
    const Size frame = viewport_.frameSize();
    d.frame.reset(static_cast<int>(frame.width), static_cast<int>(frame.height), clear);
    // Drops any clip left by a push without a pop in the previous frame.
    d.clips.clear();
}

void SdlRenderer::drawRecordedFrame()
{
    SdlDevice& d = *device_;
    d.retained.draw(d, d.frame, d.cachedLayer, stats_);
    d.frame.reset(d.frame.width(), d.frame.height(), d.frame.clearColor());
    d.scaledCopies.endFrame(d.frameNumber);
    d.copier.endFrame();
}

void SdlRenderer::drawTexturedTriangles(const Texture& texture, const TexVertex* vertices, size_t count,
                                        const AffineTransform& world, Color4B tint, BlendMode blend)
{
    SdlDevice& d = *device_;
    count -= count % 3;
    // empty() also settles a pending decode, and ruling out an empty texture keeps the divisions
    // by its size below from dividing by zero.
    if (count == 0 || tint.a == 0 || texture.empty()) return;
    const AffineTransform toFrame = viewport_.designToFrame() * world;
    // Upright quads (a sprite, the cells of a label) go out as rectangle copies: SDL's
    // fastest path, far quicker in the software renderer than rasterising triangles.
    if (count % 6 == 0) {
        // Only the leading run of upright quads is copied. With 18 vertices and the second quad
        // turned, copied stops at 6 and the other 12 go out as triangles, which keeps the drawing
        // order.
        size_t copied = 0;
        while (copied < count) {
            const std::optional<QuadCopy> quad = quadAsCopy(vertices + copied, toFrame);
            if (!quad) break;
            recordCopy(texture, *quad, tint, blend);
            copied += 6;
        }
        stats_.texturedTriangles += copied / 3;
        vertices += copied;
        count -= copied;
        if (count == 0) return;
        d.frame.closeBatch();
    }
    const float invW = 1.f / static_cast<float>(texture.pixelWidth());
    const float invH = 1.f / static_cast<float>(texture.pixelHeight());
    const SDL_Color color{tint.r, tint.g, tint.b, tint.a};
    d.triangles.clear();
    SDL_Vertex corner[3];
    for (size_t i = 0; i < count; ++i) {
        Vec2 p = toFrame.apply(vertices[i].position);
        // Texture coordinates arrive in pixels while SDL_RenderGeometry expects 0 to 1: 32 on a
        // texture 128 wide becomes 0.25.
        corner[i % 3] = SDL_Vertex{{p.x, p.y}, color, {vertices[i].uv.x * invW, vertices[i].uv.y * invH}};
        if (i % 3 == 2) appendTriangle(d.triangles, corner[0], corner[1], corner[2]);
    }
    // The batch's own size is passed, as appendTriangle may have written nine vertices for three.
    d.frame.addTriangles(&texture, texture.version(), sdlBlend(blend), clipOf(d), d.triangles.data(),
                         d.triangles.size());
    stats_.texturedTriangles += count / 3;
}

void SdlRenderer::drawColorTriangles(const ColorVertex* vertices, size_t count, const AffineTransform& world,
                                     BlendMode blend)
{
    SdlDevice& d = *device_;
    count -= count % 3;
    if (count == 0) return;
    const AffineTransform toFrame = viewport_.designToFrame() * world;
    // A blended rectangle of one colour (a dimming layer, the fade's veil) is one pass over
    // the frame's bytes where the frame is in memory (see SurfaceBlend.h).
    if (count == 6 && blend == BlendMode::Alpha && d.framesInMemory()) {
        if (std::optional<ColorRect> fill = uprightFill(vertices, toFrame)) {
            DrawCommand rect;
            rect.kind = DrawCommand::Kind::BlendRect;
            rect.area = fill->area;
            rect.color = fill->color;
            setClip(rect, clipOf(d));
            d.frame.add(rect);
            stats_.colorTriangles += 2;
            return;
        }
    }
    d.triangles.clear();
    for (size_t i = 0; i < count; ++i) {
        Vec2 p = toFrame.apply(vertices[i].position);
        const Color4B& c = vertices[i].color;
        d.triangles.push_back(SDL_Vertex{{p.x, p.y}, {c.r, c.g, c.b, c.a}, {0.f, 0.f}});
    }
    d.frame.addTriangles(nullptr, 0, sdlBlend(blend), clipOf(d), d.triangles.data(), d.triangles.size());
    stats_.colorTriangles += count / 3;
}

void SdlRenderer::recordCopy(const Texture& texture, const QuadCopy& quad, Color4B tint, BlendMode blend)
{
    SdlDevice& d = *device_;
    DrawCommand copy;
    copy.kind = DrawCommand::Kind::Copy;
    copy.texture = &texture;
    copy.version = texture.version();
    copy.destination = quad.destination;
    // SDL takes only the part inside the texture, stretched over the whole destination.
    copy.source = intersection(quad.source, SDL_Rect{0, 0, texture.pixelWidth(), texture.pixelHeight()});
    // A quad wholly outside the texture records nothing, though the caller still counts its
    // triangles.
    if (isEmpty(copy.source)) return;
    copy.flip = quad.flip;
    copy.color = tint;
    copy.blend = copyBlend(texture, tint, blend);
    setClip(copy, clipOf(d));
    // Shown at another size than its own in two frames running: kept at that size (see
    // ScaledCopies.h).
    const int width = static_cast<int>(copy.destination.w), height = static_cast<int>(copy.destination.h);
    // Sizes are compared after truncation, so a 32-pixel source shown at 32.6 counts as unscaled.
    const bool scaled = copy.source.w != width || copy.source.h != height;
    if (scaled && copy.flip == SDL_FLIP_NONE && width > 0 && height > 0 && d.framesInMemory() &&
        PictureCopier::scalesWhole(width, height, d.frame.width(), d.frame.height())) {
        if (SDL_Surface* picture = d.pictureFor(texture)) {
            // The key holds the texture's version, so pixels swapped by replaceImage do not match
            // a copy made from the old ones.
            d.scaledCopies.use(ScaledCopies::Key{&texture, copy.version, copy.source, width, height}, picture,
                               d.frameNumber);
        }
    }
    d.frame.add(copy);
}

void SdlRenderer::pushClip(const Rect& rect, const AffineTransform& world)
{
    SdlDevice& d = *device_;
    // Triangles recorded under the old clip must not share a batch with those that follow.
    d.frame.closeBatch();
    const Rect bounds = (viewport_.designToFrame() * world).apply(rect);
    // Edges are rounded rather than the width, so two clips meeting at 20.6 both use 21, with no
    // gap or overlap.
    int x0 = static_cast<int>(std::lround(bounds.minX())), x1 = static_cast<int>(std::lround(bounds.maxX()));
    int y0 = static_cast<int>(std::lround(bounds.minY())), y1 = static_cast<int>(std::lround(bounds.maxY()));
    // Intersected with the enclosing clip, so the top of the stack alone is the full limit.
    if (!d.clips.empty()) {
        const SDL_Rect& outer = d.clips.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w);
        y1 = std::min(y1, outer.y + outer.h);
    }
    // A disjoint clip is pushed with zero size, not skipped, to keep pops balanced: 50 to 80
    // inside 0 to 40 gives max(40 - 50, 0) = 0.
    d.clips.push_back(SDL_Rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)});
}

void SdlRenderer::popClip()
{
    SdlDevice& d = *device_;
    if (d.clips.empty()) return;
    d.frame.closeBatch();
    d.clips.pop_back();
}

void SdlRenderer::contextLost()
{
    SdlDevice& d = *device_;
    d.frame.reset(d.frame.width(), d.frame.height(), d.frame.clearColor());
    d.retained.forget();
    d.scaledCopies.clear();
    for (auto& [texture, entry] : d.textures) {
        entry.free();
        // Remembered by address for restoreTextures; onTextureDestroyed takes out those that die
        // in between.
        d.lostTextures.push_back(texture);
    }
    d.textures.clear();
}

void SdlRenderer::restoreTextures()
{
    SdlDevice& d = *device_;
    for (const Texture* texture : d.lostTextures) d.restore(*texture);
    d.lostTextures.clear();
    d.retained.forget();
}

void SdlRenderer::onTextureDestroyed(const Texture& texture)
{
    SdlDevice& d = *device_;
    // A new Texture may get this same address, so whatever is keyed by it has to let go now.
    d.frame.forgetTexture(&texture);
    d.retained.forgetTexture(&texture);
    d.scaledCopies.forget(&texture);
    auto found = d.textures.find(&texture);
    if (found != d.textures.end()) {
        found->second.free();
        d.textures.erase(found);
    }
    // Otherwise restoreTextures would dereference a destroyed texture.
    d.lostTextures.erase(std::remove(d.lostTextures.begin(), d.lostTextures.end(), &texture),
                         d.lostTextures.end());
}

} // namespace eng
