// A Renderer that draws through the off-screen renderer it wraps, sums the CPU time its
// frames take, and on request keeps every call of one frame in frame pixels, so that the
// frame can be sent again as raw SDL calls (RawSdlFrame).
#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace eng {
class OffscreenRenderer;
}

namespace framebench {

/// One drawing call of a recorded frame; positions are frame pixels.
struct RecordedCall {
    enum class Kind { Textured, Colored, PushClip, PopClip };
    Kind kind = Kind::Textured;
    const eng::Texture* texture = nullptr; ///< retained by the recording
    std::vector<eng::TexVertex> texVertices;
    std::vector<eng::ColorVertex> colorVertices;
    eng::Color4B tint;
    eng::BlendMode blend = eng::BlendMode::Alpha;
    eng::Rect clip; ///< PushClip: the clip's bounds in frame pixels, before nesting
};

/// The calls of one frame, in order, with the colour it was cleared to.
class FrameRecording {
public:
    FrameRecording() = default;
    FrameRecording(const FrameRecording&) = delete;
    FrameRecording& operator=(const FrameRecording&) = delete;
    ~FrameRecording();

    void clear();
    void add(RecordedCall call);
    const std::vector<RecordedCall>& calls() const { return calls_; }
    eng::Color4B clearColor;

private:
    std::vector<RecordedCall> calls_;
};

class RecordingRenderer : public eng::Renderer {
public:
    explicit RecordingRenderer(eng::OffscreenRenderer& target);

    /// Keeps the calls of the next frame (replacing an earlier recording).
    void recordNextFrame() { recordNext_ = true; }
    const FrameRecording& recording() const { return recording_; }

    /// Frames drawn and the rendering thread's CPU seconds spent in them, from beginFrame
    /// to the end of endFrame.
    int frames() const { return frames_; }
    double cpuSeconds() const { return cpuSeconds_; }

    void beginFrame(eng::Color4B clear) override;
    void endFrame() override;
    void drawTexturedTriangles(const eng::Texture& texture, const eng::TexVertex* vertices, size_t count,
                               const eng::AffineTransform& world, eng::Color4B tint, eng::BlendMode blend) override;
    void drawColorTriangles(const eng::ColorVertex* vertices, size_t count, const eng::AffineTransform& world,
                            eng::BlendMode blend) override;
    void pushClip(const eng::Rect& rect, const eng::AffineTransform& world) override;
    void popClip() override;
    bool saveFrame(const std::string& path) override;

private:
    eng::AffineTransform toFrame(const eng::AffineTransform& world) const;

    eng::OffscreenRenderer& target_;
    FrameRecording recording_;
    bool recordNext_ = false;
    bool recordingThisFrame_ = false;
    int frames_ = 0;
    double cpuSeconds_ = 0.0;
    double frameStart_ = 0.0;
};

} // namespace framebench
