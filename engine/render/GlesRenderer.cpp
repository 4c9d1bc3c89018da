// Batched drawing on OpenGL ES 2: vertices go through the node transform and the
// design-to-frame map here, texture positions are normalised here, clips become scissor
// rectangles in frame pixels.
#include "engine/render/GlesRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/GlesDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

// Colour and alpha need separate factors. With one pair for both, a source of alpha 0.5 over an
// opaque pixel would leave 0.5 × 0.5 + 1 × 0.5 = 0.75 in the framebuffer, where the separate
// factors keep it at 0.5 + 0.5 = 1.
void setBlend(BlendMode blend)
{
    if (blend == BlendMode::Additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Rounds to the nearest pixel, halves away from zero (10.5 gives 11), so two clips that share an
// edge round it alike and meet without a gap.
int pixels(float extent)
{
    return static_cast<int>(std::lround(extent));
}

} // namespace

std::string GlesRenderer::contextRenderer()
{
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

std::unique_ptr<GlesRenderer> GlesRenderer::create(Size frameSize)
{
    std::unique_ptr<GlesDevice> device = createDevice();
    if (!device) return nullptr;
    return std::unique_ptr<GlesRenderer>(new GlesRenderer(std::move(device), frameSize));
}

std::unique_ptr<GlesDevice> GlesRenderer::createDevice()
{
    // Without a current context every GL call does nothing and glGetString answers null.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        logMessage(LogLevel::Error, "gles: no GL context is current on this thread; nothing can be drawn");
        return nullptr;
    }
    // A match on the ten characters puts the major version's digit at index 10. "OpenGL ES 3.0"
    // passes, while "OpenGL ES-CM 1.1" already fails at the hyphen.
    if (std::strncmp(version, "OpenGL ES ", 10) != 0 || version[10] < '2') {
        logMessage(LogLevel::Error, "gles: the current context is \"%s\", not OpenGL ES 2 or later", version);
        return nullptr;
    }
    auto device = std::make_unique<GlesDevice>();
    if (!device->createObjects()) return nullptr;
    logMessage(LogLevel::Info, "gles: drawing with %s (%s)", contextRenderer().c_str(), version);
    return device;
}

GlesRenderer::GlesRenderer(std::unique_ptr<GlesDevice> device, Size frameSize) : device_(std::move(device))
{
    viewport_.setFrameSize(frameSize);
    // The device's table is keyed by texture address, so the renderer must hear of each destroyed
    // texture. Otherwise a new texture at the same address could find the old entry.
    Texture::addObserver(this);
}

GlesRenderer::~GlesRenderer()
{
    Texture::removeObserver(this);
    destroyDeviceObjects();
}

// May run twice, from a subclass's destructor and again from this class's. The first call empties
// the texture table and zeroes the buffer and program names, so the second finds none of them to
// delete.
void GlesRenderer::destroyDeviceObjects()
{
    device_->destroyObjects();
}

void GlesRenderer::setFrameSize(Size frameSize)
{
    viewport_.setFrameSize(frameSize);
}

size_t GlesRenderer::deviceTextureCount() const
{
    return device_->textures.size();
}

void GlesRenderer::beginFrame(Color4B clear)
{
    GlesDevice& d = *device_;
    stats_ = RenderStats();
    d.batch.clear();
    d.batchTexture = 0;
    d.clips.clear();
    const Size frame = viewport_.frameSize();
    glViewport(0, 0, pixels(frame.width), pixels(frame.height));
    // The scissor also limits glClear, so a clip left on would keep part of the old frame.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glClearColor(clear.r / 255.f, clear.g / 255.f, clear.b / 255.f, clear.a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Must precede use(): glVertexAttribPointer records whichever array buffer is bound when it is
    // called.
    glBindBuffer(GL_ARRAY_BUFFER, d.vertexBuffer);
    d.program.use(frame.width, frame.height);
    // These values match no real texture or blend mode, so the frame's first flush sets both.
    d.boundTexture = 0;
    d.boundBlend = -1;
}

void GlesRenderer::endFrame()
{
    flush();
}

void GlesRenderer::appendVertex(float x, float y, float u, float v, Color4B color)
{
    device_->batch.push_back(GlesVertex{x, y, u, v, color.r, color.g, color.b, color.a});
}

void GlesRenderer::drawTexturedTriangles(const Texture& texture, const TexVertex* vertices, size_t count,
                                         const AffineTransform& world, Color4B tint, BlendMode blend)
{
    GlesDevice& d = *device_;
    // Drops a trailing incomplete triangle: 7 vertices become 6, and fewer than 3 become none.
    count -= count % 3;
    // Zero alpha changes no pixel under either blend mode. Returning here also spares an upload
    // for a picture that cannot be seen.
    if (count == 0 || tint.a == 0 || texture.empty()) return;
    // What is batched is drawn before any upload, so a picture redrawn in place (a label's
    // text) never reaches triangles queued before the change.
    if (!d.isUploaded(texture)) flush();
    const GlesDevice::DeviceTexture* device = d.deviceTextureFor(texture, stats_.uploads);
    // The entry keeps the version it was tried with, so a picture too large for the device is
    // logged once per version and not on every draw.
    if (!device) return;
    // Compares device names, not pictures, so two pictures in one page continue the same batch.
    // The flush comes before the assignments because it draws with the old texture and blend.
    if (device->name != d.batchTexture || blend != d.batchBlend) {
        flush();
        d.batchTexture = device->name;
        d.batchBlend = blend;
    }
    // Transforming here, not in a uniform, lets triangles of nodes with different transforms share
    // one draw call.
    const AffineTransform toFrame = viewport_.designToFrame() * world;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 p = toFrame.apply(vertices[i].position);
        // Vertex uvs are in picture pixels. At slot x 100 in a 1024-pixel page, uv.x 10 becomes
        // (100 + 10) / 1024, about 0.107; in its own texture 500 wide it becomes 10 / 500 = 0.02.
        appendVertex(p.x, p.y, device->u0 + vertices[i].uv.x * device->du, device->v0 + vertices[i].uv.y * device->dv,
                     tint);
    }
    stats_.texturedTriangles += count / 3;
}

void GlesRenderer::drawColorTriangles(const ColorVertex* vertices, size_t count, const AffineTransform& world,
                                      BlendMode blend)
{
    GlesDevice& d = *device_;
    count -= count % 3;
    if (count == 0) return;
    if (d.batchTexture != d.white.name || d.batchBlend != blend) {
        flush();
        d.batchTexture = d.white.name;
        d.batchBlend = blend;
    }
    const AffineTransform toFrame = viewport_.designToFrame() * world;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 p = toFrame.apply(vertices[i].position);
        appendVertex(p.x, p.y, d.white.u0, d.white.v0, vertices[i].color);
    }
    stats_.colorTriangles += count / 3;
}

// Leaves the batch's texture and blend as they are, so later triangles with the same state go on
// without setting them again. With nothing queued it does nothing and counts no batch, so callers
// need not check first.
void GlesRenderer::flush()
{
    GlesDevice& d = *device_;
    if (d.batch.empty()) return;
    if (d.boundTexture != d.batchTexture) {
        glBindTexture(GL_TEXTURE_2D, d.batchTexture);
        d.boundTexture = d.batchTexture;
    }
    if (d.boundBlend != static_cast<int>(d.batchBlend)) {
        setBlend(d.batchBlend);
        d.boundBlend = static_cast<int>(d.batchBlend);
    }
    // Respecifying the whole buffer lets the driver give it fresh storage instead of waiting for
    // an earlier draw that still reads the old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.batch.size() * sizeof(GlesVertex)), d.batch.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(d.batch.size()));
    ++stats_.batches;
    d.batch.clear();
}

void GlesRenderer::pushClip(const Rect& rect, const AffineTransform& world)
{
    GlesDevice& d = *device_;
    // The queued triangles belong to the previous clip, so they must be drawn before the scissor
    // changes.
    flush();
    const Rect bounds = (viewport_.designToFrame() * world).apply(rect);
    int x0 = pixels(bounds.minX()), x1 = pixels(bounds.maxX());
    int y0 = pixels(bounds.minY()), y1 = pixels(bounds.maxY());
    // A nested clip can only shrink: inside an outer clip from x 100 to 300, one from 250 to 400
    // becomes 250 to 300.
    if (!d.clips.empty()) {
        const PixelRect& outer = d.clips.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.width);
        y1 = std::min(y1, outer.y + outer.height);
    }
    // Clips that do not overlap would give a negative size, which glScissor rejects, leaving the
    // old scissor in force. At zero size nothing is drawn, and the entry is still pushed so that
    // its popClip matches.
    d.clips.push_back(PixelRect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)});
    applyScissor();
}

void GlesRenderer::popClip()
{
    GlesDevice& d = *device_;
    // A pop without a push is ignored.
    if (d.clips.empty()) return;
    flush();
    d.clips.pop_back();
    applyScissor();
}

void GlesRenderer::applyScissor() const
{
    const GlesDevice& d = *device_;
    if (d.clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The scissor counts rows from the bottom of the framebuffer.
    const PixelRect& clip = d.clips.back();
    const int frameHeight = pixels(viewport_.frameSize().height);
    glEnable(GL_SCISSOR_TEST);
    // In a frame 800 high, a clip at y 100 with height 50 starts at row 800 - 100 - 50 = 650 from
    // the bottom.
    glScissor(clip.x, frameHeight - clip.y - clip.height, clip.width, clip.height);
}

// Does not flush, so triangles still in the batch are not in the picture; after endFrame the whole
// frame is.
Image GlesRenderer::readFrame() const
{
    const Size frame = viewport_.frameSize();
    const int width = pixels(frame.width), height = pixels(frame.height);
    Image image = Image::filled(width, height, Color4B(0, 0, 0, 0));
    if (image.empty()) return image;
    std::vector<uint8_t> rows(image.rgba.size());
    // Rows of four-byte pixels are always a multiple of 4 long, so GL adds no padding and rowBytes
    // holds for both buffers.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's rows run from the bottom; the picture's from the top.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(image.rgba.data() + static_cast<size_t>(y) * rowBytes,
                    rows.data() + static_cast<size_t>(height - 1 - y) * rowBytes, rowBytes);
    }
    return image;
}

bool GlesRenderer::saveFrame(const std::string& path)
{
    return saveImagePng(readFrame(), path);
}

void GlesRenderer::contextLost()
{
    device_->forgetObjects();
}

void GlesRenderer::restoreTextures()
{
    GlesDevice& d = *device_;
    // The program's name is 0 after a loss, so the objects are made only when needed. If that
    // fails, the list of lost textures is kept and a later call can try again.
    if (!d.program.program && !d.createObjects()) {
        logMessage(LogLevel::Error, "gles: the restored context cannot draw");
        return;
    }
    for (const Texture* texture : d.lostTextures) d.upload(*texture, d.textures[texture]);
    d.lostTextures.clear();
}

void GlesRenderer::onTextureDestroyed(const Texture& texture)
{
    // What is batched may draw from it (or from the page it may take along).
    flush();
    // GL may reuse a deleted name for another picture, so the next draw must start its batch
    // afresh.
    device_->batchTexture = 0;
    device_->forgetTexture(texture);
}

} // namespace eng
