// Conversion of recorded calls into SDL commands, and their replay.
#include "RawSdlFrame.h"

#include "PixelDiff.h"

#include "engine/render/SdlBlend.h"
#include "engine/render/SdlQuads.h"
#include "engine/render/SdlTriangles.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace framebench {

using eng::sdlBlend;

// Takes all it needs out of the recording, which may be cleared or destroyed afterwards: the
// texture pointers left in textures_ serve only as map keys once construction is over.
RawSdlFrame::RawSdlFrame(const FrameRecording& recording, int width, int height, Uint32 format)
    : format_(format), clearColor_(recording.clearColor)
{
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format_);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Leaves ready() false and no commands. Callers check ready() first, since drawFrame() and
    // frameImage() use the renderer and the surface without testing them.
    if (!renderer_) return;
    for (const RecordedCall& call : recording.calls()) {
        switch (call.kind) {
        case RecordedCall::Kind::Textured: addTextured(call); break;
        case RecordedCall::Kind::Colored: addColored(call); break;
        case RecordedCall::Kind::PushClip: {
            // Edges are rounded, not position and size, so two clips meeting at 10.5 both get the
            // edge 11 and leave no gap or overlap.
            int x0 = static_cast<int>(std::lround(call.clip.minX())), x1 = static_cast<int>(std::lround(call.clip.maxX()));
            int y0 = static_cast<int>(std::lround(call.clip.minY())), y1 = static_cast<int>(std::lround(call.clip.maxY()));
            // SDL holds a single clip rectangle, not a stack, so nesting is worked out here: a
            // clip from 50 to 250 inside one from 100 to 300 becomes 100 to 250.
            if (!clips_.empty()) {
                const SDL_Rect& outer = clips_.back();
                x0 = std::max(x0, outer.x);
                y0 = std::max(y0, outer.y);
                x1 = std::min(x1, outer.x + outer.w);
                y1 = std::min(y1, outer.y + outer.h);
            }
            // Clips that do not meet give a negative extent, such as 300 to 250; it is held at 0,
            // which also keeps clips nested inside it empty.
            clips_.push_back(SDL_Rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)});
            Command clip;
            clip.kind = Command::Kind::Clip;
            clip.clipped = true;
            clip.clip = clips_.back();
            commands_.push_back(clip);
            break;
        }
        case RecordedCall::Kind::PopClip: {
            // A pop with no clip open adds no command.
            if (clips_.empty()) break;
            clips_.pop_back();
            Command clip;
            clip.kind = Command::Kind::Clip;
            // The enclosing clip was already intersected with its own outer clips when pushed, so
            // it is restored as it stands; after the outermost pop clipping is lifted.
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
    // The order matters: destroying the renderer also frees its textures, so they go first, and
    // the surface goes last because the renderer draws into it.
    for (auto& [texture, device] : textures_) SDL_DestroyTexture(device);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* RawSdlFrame::textureFor(const eng::Texture& texture)
{
    // The first request for a texture inserts a null entry, filled below, so calls that share a
    // picture share one upload. If creation fails the entry stays null and the next call tries
    // again.
    SDL_Texture*& device = textures_[&texture];
    if (!device) {
        const eng::Image& image = texture.image();
        std::vector<uint8_t> pixels(image.rgba.size());
        // The conversion to the frame's format is done once, here, to keep it out of the replay.
        // Both rows are tightly packed at four bytes a pixel, hence the same pitch.
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4, format_,
                          pixels.data(), image.width * 4);
        device = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (device) SDL_UpdateTexture(device, nullptr, pixels.data(), image.width * 4);
    }
    return device;
}

void RawSdlFrame::addTextured(const RecordedCall& call)
{
    // Vertices that do not complete a triangle are dropped: 8 become 6.
    size_t count = call.texVertices.size() - call.texVertices.size() % 3;
    if (count == 0 || call.tint.a == 0 || call.texture->empty()) return;
    SDL_Texture* texture = textureFor(*call.texture);
    if (!texture) return;
    const eng::TexVertex* v = call.texVertices.data();
    // Upright quads (a sprite, the cells of a label) are rectangle copies, as the engine sends them.
    while (count % 6 == 0 && count > 0) {
        // Recorded positions are already frame pixels, so the quad is tested under the identity
        // transform.
        const std::optional<eng::QuadCopy> quad = eng::quadAsCopy(v, eng::AffineTransform::identity());
        // The first quad that is no plain copy sends itself and all that follow to one geometry
        // command, which keeps the drawing order. Of 18 vertices with the second quad turned, 6
        // become a copy and 12 geometry.
        if (!quad) break;
        Command copy;
        copy.kind = Command::Kind::Copy;
        copy.texture = texture;
        copy.source = quad->source;
        copy.destination = quad->destination;
        copy.flip = quad->flip;
        copy.mod = {call.tint.r, call.tint.g, call.tint.b, call.tint.a};
        copy.blend = eng::copyBlend(*call.texture, call.tint, call.blend);
        commands_.push_back(std::move(copy));
        v += 6;
        count -= 6;
    }
    if (count == 0) return;
    Command geometry;
    geometry.kind = Command::Kind::Geometry;
    geometry.texture = texture;
    geometry.blend = sdlBlend(call.blend);
    // SDL_RenderGeometry wants texture coordinates from 0 to 1 while the recorded ones are in
    // pixels: 32 in a picture 128 wide becomes 0.25.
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
        // Vertices 3 and 4 must repeat corners 0 and 2, and the first edge must be horizontal. The
        // last two tests turn away rectangles without width or height. Whatever fails is drawn as
        // geometry below.
        const bool upright = v[3].position == p0 && v[4].position == p2 && p0.y == p1.y && p1.x == p2.x &&
                             p2.y == p3.y && p3.x == p0.x && p1.x != p0.x && p3.y != p0.y;
        if (oneColor && upright) {
            Command fill;
            fill.kind = Command::Kind::Fill;
            // Corners may run in either direction: p0.x = 60 and p1.x = 10 give x = 10 and width
            // 50.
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
    // The previous replay may have ended with a clip set, which would cut the commands that come
    // before this replay's first Clip.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Blend mode and colour are set again for each frame because Fill commands, and untextured
    // geometry for the blend mode, change them.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
    for (const Command& command : commands_) {
        switch (command.kind) {
        case Command::Kind::Copy:
            // Modulation and blend mode belong to the texture, which several commands may share,
            // so each command sets its own before drawing.
            SDL_SetTextureColorMod(command.texture, command.mod.r, command.mod.g, command.mod.b);
            SDL_SetTextureAlphaMod(command.texture, command.mod.a);
            SDL_SetTextureBlendMode(command.texture, command.blend);
            SDL_RenderCopyExF(renderer_, command.texture, &command.source, &command.destination, 0.0, nullptr,
                              command.flip);
            break;
        case Command::Kind::Geometry:
            if (command.texture) {
                // The vertex colours already carry the tint; modulation left by an earlier Copy of
                // this texture would apply on top of it.
                SDL_SetTextureColorMod(command.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(command.texture, 255);
                SDL_SetTextureBlendMode(command.texture, command.blend);
            } else {
                // Without a texture, SDL takes the blend mode for geometry from the renderer's
                // draw state.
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
    // SDL may queue draw calls; presenting carries them out, so their cost falls inside this call
    // and the pixels are in surface_ for frameImage().
    SDL_RenderPresent(renderer_);
}

eng::Image RawSdlFrame::frameImage() const
{
    eng::Image image = eng::Image::filled(surface_->w, surface_->h, eng::Color4B(0, 0, 0, 0));
    // The source uses the surface's own pitch, as its rows may be padded, while the result is
    // packed at four bytes a pixel.
    SDL_ConvertPixels(surface_->w, surface_->h, format_, surface_->pixels, surface_->pitch, SDL_PIXELFORMAT_RGBA32,
                      image.rgba.data(), surface_->w * 4);
    return image;
}

size_t RawSdlFrame::differingPixels(const eng::Image& frame) const
{
    return countDifferingPixels(frameImage(), frame);
}

} // namespace framebench
