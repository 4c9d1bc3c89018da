// Batched drawing on an SDL_Renderer: vertices go through the node transform and the
// design-to-frame map, texture coordinates are normalised here, clips become SDL clip
// rectangles in frame pixels.
#include "engine/render/SdlRenderer.h"

#include "engine/render/SdlDevice.h"
#include "engine/render/SdlTriangles.h"
#include "engine/render/SurfaceBlend.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace eng {
namespace {

SDL_BlendMode sdlBlend(BlendMode blend)
{
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Texture* upload(SDL_Renderer* renderer, const Texture& texture, SDL_Texture* reuse)
{
    const Image& image = texture.image();
    if (image.empty()) return nullptr;
    SDL_Texture* target = reuse;
    if (!target) {
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                   image.width, image.height);
        if (!target) return nullptr;
    }
    SDL_UpdateTexture(target, nullptr, image.rgba.data(), image.width * 4);
    texture.releasePixels(); // SDL's copy is what is drawn from now on
    return target;
}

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
    if (p0.y != p1.y || p1.x != p2.x || p2.y != p3.y || p3.x != p0.x) return std::nullopt;
    const float w = std::abs(p1.x - p0.x), h = std::abs(p3.y - p0.y);
    if (!(w > 0.f) || !(h > 0.f)) return std::nullopt;
    return ColorRect{SDL_Rect{static_cast<int>(std::min(p0.x, p1.x)), static_cast<int>(std::min(p0.y, p3.y)),
                             std::max(static_cast<int>(w), 1), std::max(static_cast<int>(h), 1)},
                    v[0].color};
}

bool sameSize(SDL_Texture* device, const Texture& texture)
{
    int w = 0, h = 0;
    SDL_QueryTexture(device, nullptr, nullptr, &w, &h);
    return w == texture.pixelWidth() && h == texture.pixelHeight();
}

} // namespace

SdlDevice::~SdlDevice()
{
    for (auto& [texture, device] : textures) SDL_DestroyTexture(device.texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
}

SdlRenderer::SdlRenderer(std::unique_ptr<SdlDevice> device) : device_(std::move(device))
{
    Texture::addObserver(this);
}

SdlRenderer::~SdlRenderer()
{
    Texture::removeObserver(this);
}

size_t SdlRenderer::deviceTextureCount() const
{
    return device_->textures.size();
}

void SdlRenderer::beginFrame(Color4B clear)
{
    SdlDevice& d = *device_;
    stats_ = RenderStats();
    d.batch.clear();
    d.batchTexture = nullptr;
    d.clips.clear();
    SDL_RenderSetClipRect(d.renderer, nullptr);
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(d.renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(d.renderer);
}

void SdlRenderer::drawTexturedTriangles(const Texture& texture, const TexVertex* vertices, size_t count,
                                        const AffineTransform& world, Color4B tint, BlendMode blend)
{
    SdlDevice& d = *device_;
    count -= count % 3;
    if (count == 0 || tint.a == 0 || texture.empty()) return;
    const AffineTransform toFrame = viewport_.designToFrame() * world;
    // An upright quad goes out as one rectangle copy: SDL's fastest path, far quicker in
    // the software renderer than rasterising two triangles.
    if (count == 6) {
        flush();
        if (d.drawAsCopy(texture, vertices, toFrame, tint, blend)) {
            stats_.texturedTriangles += 2;
            ++stats_.batches;
            return;
        }
    }
    if (d.batchTexture != &texture || d.batchBlend != blend) flush();
    d.batchTexture = &texture;
    d.batchBlend = blend;
    const float invW = 1.f / static_cast<float>(texture.pixelWidth());
    const float invH = 1.f / static_cast<float>(texture.pixelHeight());
    const SDL_Color color{tint.r, tint.g, tint.b, tint.a};
    SDL_Vertex corner[3];
    for (size_t i = 0; i < count; ++i) {
        Vec2 p = toFrame.apply(vertices[i].position);
        corner[i % 3] = SDL_Vertex{{p.x, p.y}, color, {vertices[i].uv.x * invW, vertices[i].uv.y * invH}};
        if (i % 3 == 2) appendTriangle(d.batch, corner[0], corner[1], corner[2]);
    }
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
    // the frame's bytes where the device allows it (see SurfaceBlend.h).
    if (count == 6 && blend == BlendMode::Alpha && d.canBlendInPlace()) {
        if (std::optional<ColorRect> fill = uprightFill(vertices, toFrame)) {
            flush();
            d.blendInPlace(*fill);
            stats_.colorTriangles += 2;
            ++stats_.batches;
            return;
        }
    }
    if (d.batchTexture != nullptr || d.batchBlend != blend) flush();
    d.batchTexture = nullptr;
    d.batchBlend = blend;
    for (size_t i = 0; i < count; ++i) {
        Vec2 p = toFrame.apply(vertices[i].position);
        const Color4B& c = vertices[i].color;
        d.batch.push_back(SDL_Vertex{{p.x, p.y}, {c.r, c.g, c.b, c.a}, {0.f, 0.f}});
    }
    stats_.colorTriangles += count / 3;
}

SDL_Texture* SdlDevice::deviceTextureFor(const Texture& source)
{
    DeviceTexture& entry = textures[&source];
    if (!entry.texture || entry.version != source.version()) {
        if (entry.texture && !sameSize(entry.texture, source)) {
            SDL_DestroyTexture(entry.texture);
            entry.texture = nullptr;
        }
        entry.texture = upload(renderer, source, entry.texture);
        entry.version = source.version();
    }
    SDL_Texture* texture = entry.texture;
    if (!texture) textures.erase(&source);
    return texture;
}

bool SdlDevice::drawAsCopy(const Texture& texture, const TexVertex* v, const AffineTransform& toFrame,
                             Color4B tint, BlendMode blend)
{
    // Our quads come as corners 0 1 2 / 0 2 3 (bottom left first).
    const Vec2 p[4] = {toFrame.apply(v[0].position), toFrame.apply(v[1].position), toFrame.apply(v[2].position),
                       toFrame.apply(v[5].position)};
    const Vec2 uv[4] = {v[0].uv, v[1].uv, v[2].uv, v[5].uv};
    auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    const bool isQuad = v[3].position == v[0].position && v[4].position == v[2].position && v[3].uv == v[0].uv &&
                        v[4].uv == v[2].uv;
    const bool axisAligned = same(p[0].y, p[1].y) && same(p[1].x, p[2].x) && same(p[2].y, p[3].y) &&
                             same(p[3].x, p[0].x);
    const bool uvAligned = uv[0].x == uv[3].x && uv[1].x == uv[2].x && uv[0].y == uv[1].y && uv[2].y == uv[3].y;
    if (!isQuad || !axisAligned || !uvAligned) return false;
    SDL_Texture* device = deviceTextureFor(texture);
    if (!device) return true; // nothing drawable: done all the same
    const SDL_FRect dst{std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y), std::abs(p[1].x - p[0].x),
                        std::abs(p[3].y - p[0].y)};
    const float u0 = std::min(uv[0].x, uv[1].x), v0 = std::min(uv[0].y, uv[3].y);
    const SDL_Rect src{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                       static_cast<int>(std::lround(std::abs(uv[1].x - uv[0].x))),
                       static_cast<int>(std::lround(std::abs(uv[3].y - uv[0].y)))};
    int flip = SDL_FLIP_NONE;
    if ((p[1].x - p[0].x) * (uv[1].x - uv[0].x) < 0.f) flip |= SDL_FLIP_HORIZONTAL;
    if ((p[3].y - p[0].y) * (uv[3].y - uv[0].y) < 0.f) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(device, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(device, tint.a);
    // An opaque picture at full colour covers what is below it: blending it would give the
    // same pixels at several times the cost of a plain copy.
    const bool covers = blend == BlendMode::Alpha && texture.isOpaque() && tint == Color4B(255, 255, 255, 255);
    SDL_SetTextureBlendMode(device, covers ? SDL_BLENDMODE_NONE : sdlBlend(blend));
    SDL_RenderCopyExF(renderer, device, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

bool SdlDevice::canBlendInPlace() const
{
    return surface != nullptr;
}

void SdlDevice::blendInPlace(const ColorRect& fill)
{
    SDL_Rect area = fill.area;
    const SDL_Rect frame{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&area, &frame, &area)) return;
    if (!clips.empty() && !SDL_IntersectRect(&area, &clips.back(), &area)) return;
    if (fill.color.a == 0) return;
    SDL_RenderFlush(renderer); // what SDL still holds is drawn first
    blendColorOver(static_cast<uint8_t*>(surface->pixels), surface->pitch, area.x, area.y, area.w, area.h, fill.color);
}

void SdlRenderer::flush()
{
    SdlDevice& d = *device_;
    if (d.batch.empty()) return;
    SDL_Texture* texture = nullptr;
    if (d.batchTexture) {
        texture = d.deviceTextureFor(*d.batchTexture);
        if (!texture) {
            d.batch.clear();
            return;
        }
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, sdlBlend(d.batchBlend));
    } else {
        SDL_SetRenderDrawBlendMode(d.renderer, sdlBlend(d.batchBlend));
    }
    SDL_RenderGeometry(d.renderer, texture, d.batch.data(), static_cast<int>(d.batch.size()), nullptr, 0);
    ++stats_.batches;
    d.batch.clear();
}

void SdlRenderer::pushClip(const Rect& rect, const AffineTransform& world)
{
    SdlDevice& d = *device_;
    flush();
    const Rect bounds = (viewport_.designToFrame() * world).apply(rect);
    int x0 = static_cast<int>(std::lround(bounds.minX())), x1 = static_cast<int>(std::lround(bounds.maxX()));
    int y0 = static_cast<int>(std::lround(bounds.minY())), y1 = static_cast<int>(std::lround(bounds.maxY()));
    if (!d.clips.empty()) {
        const SDL_Rect& outer = d.clips.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w);
        y1 = std::min(y1, outer.y + outer.h);
    }
    d.clips.push_back(SDL_Rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)});
    SDL_RenderSetClipRect(d.renderer, &d.clips.back());
}

void SdlRenderer::popClip()
{
    SdlDevice& d = *device_;
    if (d.clips.empty()) return;
    flush();
    d.clips.pop_back();
    SDL_RenderSetClipRect(d.renderer, d.clips.empty() ? nullptr : &d.clips.back());
}

void SdlRenderer::contextLost()
{
    SdlDevice& d = *device_;
    d.batch.clear();
    for (auto& [texture, entry] : d.textures) {
        SDL_DestroyTexture(entry.texture);
        d.lostTextures.push_back(texture);
    }
    d.textures.clear();
}

void SdlRenderer::restoreTextures()
{
    SdlDevice& d = *device_;
    for (const Texture* texture : d.lostTextures) {
        SDL_Texture* uploaded = upload(d.renderer, *texture, nullptr);
        if (uploaded) d.textures[texture] = SdlDevice::DeviceTexture{uploaded, texture->version()};
    }
    d.lostTextures.clear();
}

void SdlRenderer::onTextureDestroyed(const Texture& texture)
{
    SdlDevice& d = *device_;
    if (d.batchTexture == &texture) {
        flush();
        d.batchTexture = nullptr;
    }
    auto found = d.textures.find(&texture);
    if (found != d.textures.end()) {
        SDL_DestroyTexture(found->second.texture);
        d.textures.erase(found);
    }
    d.lostTextures.erase(std::remove(d.lostTextures.begin(), d.lostTextures.end(), &texture),
                         d.lostTextures.end());
}

} // namespace eng
