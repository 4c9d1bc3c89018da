// Forwarding, timing and recording of the wrapped renderer's calls.
#include "RecordingRenderer.h"

#include "engine/base/CpuTime.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Texture.h"

namespace framebench {
namespace {

// Holding a reference does not change a picture, so the renderer's const textures are
// retained as they are.
eng::Texture* holdable(const eng::Texture* texture)
{
    return const_cast<eng::Texture*>(texture);
}

} // namespace

FrameRecording::~FrameRecording()
{
    clear();
}

void FrameRecording::clear()
{
    // Gives back the one reference add() took for each textured call. Emptying the list afterwards
    // means a second clear() releases nothing twice.
    for (RecordedCall& call : calls_) {
        if (call.texture) holdable(call.texture)->release();
    }
    calls_.clear();
}

void FrameRecording::add(RecordedCall call)
{
    // Keeps the picture alive until clear(), even if the game lets go of it first. A texture used
    // by ten calls is retained ten times and released ten times.
    if (call.texture) holdable(call.texture)->retain();
    calls_.push_back(std::move(call));
}

RecordingRenderer::RecordingRenderer(eng::OffscreenRenderer& target) : target_(target)
{
    viewport_ = target.viewport();
}

eng::AffineTransform RecordingRenderer::toFrame(const eng::AffineTransform& world) const
{
    // The world transform acts first, then the mapping from design units to frame pixels.
    return viewport_.designToFrame() * world;
}

void RecordingRenderer::beginFrame(eng::Color4B clear)
{
    // The clock starts before the set-up below, so dropping an old recording counts towards this
    // frame's time.
    frameStart_ = eng::threadCpuSeconds();
    target_.setDesignSize(viewport_.designSize());
    // The request is taken over only here, so one made in mid-frame waits for the next frame and a
    // recording never starts halfway. It covers one frame.
    recordingThisFrame_ = recordNext_;
    recordNext_ = false;
    if (recordingThisFrame_) {
        recording_.clear();
        recording_.clearColor = clear;
    }
    target_.beginFrame(clear);
}

void RecordingRenderer::endFrame()
{
    // The target finishes before the clock is read, so work it leaves to the end of the frame is
    // counted.
    target_.endFrame();
    recordingThisFrame_ = false;
    ++frames_;
    cpuSeconds_ += eng::threadCpuSeconds() - frameStart_;
}

void RecordingRenderer::drawTexturedTriangles(const eng::Texture& texture, const eng::TexVertex* vertices,
                                              size_t count, const eng::AffineTransform& world, eng::Color4B tint,
                                              eng::BlendMode blend)
{
    if (recordingThisFrame_) {
        RecordedCall call;
        call.kind = RecordedCall::Kind::Textured;
        call.texture = &texture;
        // Positions are transformed and copied now, as the vertex array belongs to the caller;
        // texture coordinates stay as given.
        const eng::AffineTransform frame = toFrame(world);
        for (size_t i = 0; i < count; ++i) call.texVertices.push_back({frame.apply(vertices[i].position), vertices[i].uv});
        call.tint = tint;
        call.blend = blend;
        recording_.add(std::move(call));
    }
    // The target gets the original arguments whether or not the call was recorded, so recording
    // does not alter the picture, though its copying adds to cpuSeconds_.
    target_.drawTexturedTriangles(texture, vertices, count, world, tint, blend);
}

void RecordingRenderer::drawColorTriangles(const eng::ColorVertex* vertices, size_t count,
                                           const eng::AffineTransform& world, eng::BlendMode blend)
{
    if (recordingThisFrame_) {
        RecordedCall call;
        call.kind = RecordedCall::Kind::Colored;
        const eng::AffineTransform frame = toFrame(world);
        for (size_t i = 0; i < count; ++i) call.colorVertices.push_back({frame.apply(vertices[i].position), vertices[i].color});
        call.blend = blend;
        recording_.add(std::move(call));
    }
    target_.drawColorTriangles(vertices, count, world, blend);
}

void RecordingRenderer::pushClip(const eng::Rect& rect, const eng::AffineTransform& world)
{
    if (recordingThisFrame_) {
        RecordedCall call;
        call.kind = RecordedCall::Kind::PushClip;
        // Stored neither rounded nor intersected with outer clips; RawSdlFrame does both when it
        // converts the call.
        call.clip = toFrame(world).apply(rect);
        recording_.add(std::move(call));
    }
    target_.pushClip(rect, world);
}

void RecordingRenderer::popClip()
{
    if (recordingThisFrame_) {
        RecordedCall call;
        call.kind = RecordedCall::Kind::PopClip;
        recording_.add(std::move(call));
    }
    target_.popClip();
}

bool RecordingRenderer::saveFrame(const std::string& path)
{
    return target_.saveFrame(path);
}

} // namespace framebench
