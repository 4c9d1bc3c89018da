// A headless OpenGL ES 2 context for the tests: Mesa's surfaceless EGL platform (no display,
// no GPU: llvmpipe draws on the CPU) with a pbuffer of the frame's size as the framebuffer,
// made current on the calling thread. Destroying it loses the context, as a phone loses
// its context in the background; a new one is a fresh context with none of the old names.
#pragma once

#include <memory>
#include <string>

class EglContext {
public:
    /// A context with a `width` × `height` RGBA pbuffer, current on this thread; null with
    /// the reason in `whyNot` when EGL or GLES 2 cannot be had.
    static std::unique_ptr<EglContext> create(int width, int height, std::string& whyNot);
    /// Releases and destroys the context and its pbuffer.
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    EglContext() = default;

    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};
