/*
 * Creates an OpenGL context that draws into an off-screen pixel buffer through EGL. The
 * constructor goes from display to configuration, context and surface, each step using handles
 * from earlier ones, and ends by making the context current on the calling thread. The handles sit
 * in one private struct, from which the destructor releases the surface and context. A step that
 * fails throws a RenderError, which carries EGL's error code once EGL calls have begun.
 */
#include "stage/render/offscreen_context.h"

#include <epoxy/egl.h>

#include <string>

#include "stage/render/render_error.h"

namespace stage {

// Defined here so that the header needs no EGL types. The null handles it starts with tell the
// destructor what was never made.
struct OffscreenContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
};

namespace {

// eglGetError reports on the thread's latest EGL call and resets the code, so call this straight
// after the call that failed, with no EGL call between.
[[noreturn]] void Fail(const std::string& what) {
    throw RenderError("offscreen drawing context: " + what + " (EGL error 0x" + [] {
        char text[16];
        std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(eglGetError()));
        return std::string(text);
    }() + ")");
}

}  // namespace

OffscreenContext::OffscreenContext(int width, int height)
    : egl_(std::make_unique<Egl>()), width_(width), height_(height) {
    if (width <= 0 || height <= 0)
        throw RenderError("offscreen drawing context: size " + std::to_string(width) + "x" +
                          std::to_string(height) + " is empty");
    // Passing no display asks for the client extensions, which can be read before any display
    // exists.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        throw RenderError("offscreen drawing context: EGL offers no surfaceless platform");
    egl_->display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (egl_->display == EGL_NO_DISPLAY)
        Fail("no display");
    // Initialising a display again is harmless in EGL, so a second context can pass through here
    // while the first is alive.
    if (!eglInitialize(egl_->display, nullptr, nullptr))
        Fail("cannot initialise EGL");
    // The bit sizes are minimums. The pixel buffer and OpenGL bits must be asked for, since EGL
    // defaults to window surfaces and OpenGL ES.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       24,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Finding no match is not an EGL error: the call succeeds with a count of 0, so the count
    // needs its own test.
    if (!eglChooseConfig(egl_->display, configAttributes, &config, 1, &count) || count == 0)
        Fail("no pixel buffer configuration with OpenGL");
    // The bound API is per thread and starts as OpenGL ES; eglCreateContext makes a context for
    // whichever is bound, so this must come first.
    if (!eglBindAPI(EGL_OPENGL_API))
        Fail("no OpenGL API");
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    egl_->context = eglCreateContext(egl_->display, config, EGL_NO_CONTEXT, contextAttributes);
    if (egl_->context == EGL_NO_CONTEXT)
        Fail("no OpenGL 3.3 core context");
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    egl_->surface = eglCreatePbufferSurface(egl_->display, config, surfaceAttributes);
    if (egl_->surface == EGL_NO_SURFACE)
        Fail("no pixel buffer of " + std::to_string(width) + "x" + std::to_string(height));
    if (!MakeCurrent())
        Fail("cannot make the context current");
}

OffscreenContext::~OffscreenContext() {
    if (egl_->display == EGL_NO_DISPLAY)
        return;
    // Releases the thread's current context first, because EGL puts off destroying a context or
    // surface while it is current.
    eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (egl_->surface != EGL_NO_SURFACE)
        eglDestroySurface(egl_->display, egl_->surface);
    if (egl_->context != EGL_NO_CONTEXT)
        eglDestroyContext(egl_->display, egl_->context);
    // The display is the process's one (the same for every context made here) and stays
    // initialised: terminating it would unload the driver under the next context's feet
    // and make every new context pay for loading it again.
}

// Binds for the calling thread only, with the one surface for both drawing and reading. Failure
// comes back as false, and only the constructor turns it into an exception.
bool OffscreenContext::MakeCurrent() {
    return eglMakeCurrent(egl_->display, egl_->surface, egl_->surface, egl_->context) == EGL_TRUE;
}

}  // namespace stage
