// EGL set-up on the surfaceless platform: display, an RGBA8 pbuffer config, an ES 2 context.
#include "EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace {

// The surfaceless display, initialised once per process and kept (terminating it would
// invalidate every other context the process still has).
EGLDisplay surfacelessDisplay(std::string& whyNot)
{
    // The lambda runs on the first call only, so a failure is remembered too: every later call
    // gets the same EGL_NO_DISPLAY without another try. The reason is written outside the lambda
    // so that each failing caller receives it, not just the first.
    static EGLDisplay display = [] {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) return EGL_NO_DISPLAY;
        EGLDisplay found = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (found == EGL_NO_DISPLAY || !eglInitialize(found, nullptr, nullptr)) return EGL_NO_DISPLAY;
        return found;
    }();
    if (display == EGL_NO_DISPLAY) whyNot = "no surfaceless EGL display (Mesa's libEGL with EGL_MESA_platform_surfaceless)";
    return display;
}

} // namespace

std::unique_ptr<EglContext> EglContext::create(int width, int height, std::string& whyNot)
{
    EGLDisplay display = surfacelessDisplay(whyNot);
    if (display == EGL_NO_DISPLAY) return nullptr;
    const EGLint configWanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                   EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig can succeed and still match nothing, so the number of configs is checked as
    // well as the result.
    if (!eglChooseConfig(display, configWanted, &config, 1, &configs) || configs < 1) {
        whyNot = "no RGBA8 pbuffer config for OpenGL ES 2";
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique. From here on the object owns
    // whatever has been created, so an early return lets the destructor clean up a half-made
    // context.
    std::unique_ptr<EglContext> made(new EglContext());
    made->display_ = display;
    made->width_ = width;
    made->height_ = height;
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    made->surface_ = eglCreatePbufferSurface(display, config, size);
    // eglCreateContext makes a context for the API bound on the calling thread, so the binding has
    // to come before it.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    made->context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
    if (made->surface_ == EGL_NO_SURFACE || made->context_ == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display, made->surface_, made->surface_, made->context_)) {
        whyNot = "cannot make an OpenGL ES 2 context current (EGL error " + std::to_string(eglGetError()) + ")";
        return nullptr;
    }
    return made;
}

EglContext::~EglContext()
{
    // A context that is still current is only marked for deletion by eglDestroyContext, so it is
    // released first. If another context has become current on this thread meanwhile, that one is
    // left alone.
    if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
}
