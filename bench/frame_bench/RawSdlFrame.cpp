// Conversion of recorded calls into SDL commands, and their replay.
#include "RawSdlFrame.h"

#include "engine/render/SdlTriangles.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace framebench {
namespace {

SDL_BlendMode sdlBlend(eng::BlendMode blend)
{
    return blend == eng::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

} // namespace

RawSdlFrame::RawSdlFrame(const FrameRecording& recording, int width, int height) : clearColor_(recording.clearColor)
{
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return;
    for (const RecordedCall& call : recording.calls()) {
        switch (call.kind) {
        case RecordedCall::Kind::Textured: addTextured(call); break;
        case RecordedCall::Kind::Colored: addColored(call); break;
        case RecordedCall::Kind::PushClip: {
            int x0 = static_cast<int>(std::lround(call.clip.minX())), x1 = static_cast<int>(std::lround(call.clip.maxX()));
            int y0 = static_cast<int>(std::lround(call.clip.minY())), y1 = static_cast<int>(std::lround(call.clip.maxY()));
            if (!clips_.empty()) {
                const SDL_Rect& outer = clips_.back();
                x0 = std::max(x0, outer.x);
                y0 = std::max(y0, outer.y);
                x1 = std::min(x1, outer.x + outer.w);
                y1 = std::min(y1, outer.y + outer.h);
            }
            clips_.push_back(SDL_Rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)});
            Command clip;
            clip.kind = Command::Kind::Clip;
            clip.clipped = true;
            clip.clip = clips_.back();
            commands_.push_back(clip);
            break;
        }
        case RecordedCall::Kind::PopClip: {
            if (clips_.empty()) break;
            clips_.pop_back();
            Command clip;
            clip.kind = Command::Kind::Clip;
            clip.clipped = !clips_.empty();
            if (clip.clipped) clip.clip = clips_.back();
            commands_.push_back(clip);
            break;
        }
        }
    }
}

RawSdlFrame::~RawSdlFrame()
{
    for (auto& [texture, device] : textures_) SDL_DestroyTexture(device);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* RawSdlFrame::textureFor(const eng::Texture& texture)
{
    SDL_Texture*& device = textures_[&texture];
    if (!device) {
        const eng::Image& image = texture.image();
        device = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (device) SDL_UpdateTexture(device, nullptr, image.rgba.data(), image.width * 4);
    }
    return device;
}

void RawSdlFrame::addTextured(const RecordedCall& call)
{
    const size_t count = call.texVertices.size() - call.texVertices.size() % 3;
    if (count == 0 || call.tint.a == 0 || call.texture->image().empty()) return;
    SDL_Texture* texture = textureFor(*call.texture);
    if (!texture) return;
    const eng::TexVertex* v = call.texVertices.data();
    if (count == 6) {
        // Corners 0 1 2 / 0 2 3: an upright quad with upright texture corners is a copy.
        const eng::Vec2 p[4] = {v[0].position, v[1].position, v[2].position, v[5].position};
        const eng::Vec2 uv[4] = {v[0].uv, v[1].uv, v[2].uv, v[5].uv};
        auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
        const bool isQuad = v[3].position == v[0].position && v[4].position == v[2].position && v[3].uv == v[0].uv &&
                            v[4].uv == v[2].uv;
        const bool axisAligned = same(p[0].y, p[1].y) && same(p[1].x, p[2].x) && same(p[2].y, p[3].y) &&
                                 same(p[3].x, p[0].x);
        const bool uvAligned = uv[0].x == uv[3].x && uv[1].x == uv[2].x && uv[0].y == uv[1].y && uv[2].y == uv[3].y;
        if (isQuad && axisAligned && uvAligned) {
            Command copy;
            copy.kind = Command::Kind::Copy;
            copy.texture = texture;
            copy.destination = {std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y), std::abs(p[1].x - p[0].x),
                                std::abs(p[3].y - p[0].y)};
            copy.source = {static_cast<int>(std::lround(std::min(uv[0].x, uv[1].x))),
                           static_cast<int>(std::lround(std::min(uv[0].y, uv[3].y))),
                           static_cast<int>(std::lround(std::abs(uv[1].x - uv[0].x))),
                           static_cast<int>(std::lround(std::abs(uv[3].y - uv[0].y)))};
            int flip = SDL_FLIP_NONE;
            if ((p[1].x - p[0].x) * (uv[1].x - uv[0].x) < 0.f) flip |= SDL_FLIP_HORIZONTAL;
            if ((p[3].y - p[0].y) * (uv[3].y - uv[0].y) < 0.f) flip |= SDL_FLIP_VERTICAL;
            copy.flip = static_cast<SDL_RendererFlip>(flip);
            copy.mod = {call.tint.r, call.tint.g, call.tint.b, call.tint.a};
            copy.blend = sdlBlend(call.blend);
            commands_.push_back(std::move(copy));
            return;
        }
    }
    Command geometry;
    geometry.kind = Command::Kind::Geometry;
    geometry.texture = texture;
    geometry.blend = sdlBlend(call.blend);
    const float invW = 1.f / static_cast<float>(call.texture->pixelWidth());
    const float invH = 1.f / static_cast<float>(call.texture->pixelHeight());
    const SDL_Color color{call.tint.r, call.tint.g, call.tint.b, call.tint.a};
    for (size_t i = 0; i + 2 < count; i += 3) {
        SDL_Vertex corner[3];
        for (size_t k = 0; k < 3; ++k) {
            const eng::TexVertex& t = v[i + k];
            corner[k] = SDL_Vertex{{t.position.x, t.position.y}, color, {t.uv.x * invW, t.uv.y * invH}};
        }
        eng::appendTriangle(geometry.vertices, corner[0], corner[1], corner[2]);
    }
    commands_.push_back(std::move(geometry));
}

void RawSdlFrame::addColored(const RecordedCall& call)
{
    const size_t count = call.colorVertices.size() - call.colorVertices.size() % 3;
    if (count == 0) return;
    if (count == 6) {
        // Corners 0 1 2 / 0 2 3 of an upright rectangle of one colour: a filled rectangle.
        const eng::ColorVertex* v = call.colorVertices.data();
        bool oneColor = true;
        for (size_t i = 1; i < 6; ++i) oneColor = oneColor && v[i].color == v[0].color;
        const eng::Vec2 p0 = v[0].position, p1 = v[1].position, p2 = v[2].position, p3 = v[5].position;
        const bool upright = v[3].position == p0 && v[4].position == p2 && p0.y == p1.y && p1.x == p2.x &&
                             p2.y == p3.y && p3.x == p0.x && p1.x != p0.x && p3.y != p0.y;
        if (oneColor && upright) {
            Command fill;
            fill.kind = Command::Kind::Fill;
            fill.destination = {std::min(p0.x, p1.x), std::min(p0.y, p3.y), std::abs(p1.x - p0.x), std::abs(p3.y - p0.y)};
            fill.mod = {v[0].color.r, v[0].color.g, v[0].color.b, v[0].color.a};
            fill.blend = sdlBlend(call.blend);
            commands_.push_back(fill);
            return;
        }
    }
    Command geometry;
    geometry.kind = Command::Kind::Geometry;
    geometry.blend = sdlBlend(call.blend);
    for (size_t i = 0; i < count; ++i) {
        const eng::ColorVertex& c = call.colorVertices[i];
        geometry.vertices.push_back(SDL_Vertex{{c.position.x, c.position.y}, {c.color.r, c.color.g, c.color.b, c.color.a}, {0.f, 0.f}});
    }
    commands_.push_back(std::move(geometry));
}

void RawSdlFrame::drawFrame()
{
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
    for (const Command& command : commands_) {
        switch (command.kind) {
        case Command::Kind::Copy:
            SDL_SetTextureColorMod(command.texture, command.mod.r, command.mod.g, command.mod.b);
            SDL_SetTextureAlphaMod(command.texture, command.mod.a);
            SDL_SetTextureBlendMode(command.texture, command.blend);
            SDL_RenderCopyExF(renderer_, command.texture, &command.source, &command.destination, 0.0, nullptr,
                              command.flip);
            break;
        case Command::Kind::Geometry:
            if (command.texture) {
                SDL_SetTextureColorMod(command.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(command.texture, 255);
                SDL_SetTextureBlendMode(command.texture, command.blend);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, command.blend);
            }
            SDL_RenderGeometry(renderer_, command.texture, command.vertices.data(),
                               static_cast<int>(command.vertices.size()), nullptr, 0);
            break;
        case Command::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer_, command.blend);
            SDL_SetRenderDrawColor(renderer_, command.mod.r, command.mod.g, command.mod.b, command.mod.a);
            SDL_RenderFillRectF(renderer_, &command.destination);
            break;
        case Command::Kind::Clip: SDL_RenderSetClipRect(renderer_, command.clipped ? &command.clip : nullptr); break;
        }
    }
    SDL_RenderPresent(renderer_);
}

size_t RawSdlFrame::differingPixels(const eng::Image& frame) const
{
    if (frame.width != surface_->w || frame.height != surface_->h) return static_cast<size_t>(surface_->w) * surface_->h;
    size_t differing = 0;
    for (int y = 0; y < frame.height; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
        const uint8_t* expected = &frame.rgba[static_cast<size_t>(y) * frame.width * 4];
        for (int x = 0; x < frame.width; ++x) {
            if (std::memcmp(row + x * 4, expected + x * 4, 4) != 0) ++differing;
        }
    }
    return differing;
}

} // namespace framebench
