/*
 * Creates an OpenGL ES 3 context through EGL with no window or surface, and destroys it again.
 * CreateHeadless runs the steps in order, from display to configuration, context and making it
 * current, and stops at the first failure with the reason in `why`. Describe asks the GL for its
 * strings, so it needs a current context.
 */
#include "engine/render/GlContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <fmt/format.h>

namespace engine {

namespace {

// eglGetError reports on the latest EGL call and resets the error, so this must run straight after
// the step that failed.
std::string EglFailure(const char* step) {
    return fmt::format("{} failed (EGL error 0x{:x})", step, eglGetError());
}

}  // namespace

std::unique_ptr<GlContext> GlContext::CreateHeadless(std::string& why) {
    if (!epoxy_has_egl()) {
        why = "no EGL library";
        return nullptr;
    }
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        why = EglFailure("opening the surfaceless EGL display");
        return nullptr;
    }
    // A surface type of 0 asks for no kind of surface. Left out, EGL would default to requiring
    // window support, which a surfaceless display need not offer.
    const EGLint configWanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0,
                                   EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    const EGLint contextWanted[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                    EGL_NONE};
    EGLContext context = EGL_NO_CONTEXT;
    // Each step runs only if the one before it succeeded, and in every failing branch `context`
    // ends up as EGL_NO_CONTEXT, which the check below relies on.
    if (!eglBindAPI(EGL_OPENGL_ES_API) ||
        !eglChooseConfig(display, configWanted, &config, 1, &configs) || configs < 1) {
        why = EglFailure("finding an OpenGL ES 3 configuration");
    } else if ((context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextWanted)) ==
               EGL_NO_CONTEXT) {
        why = EglFailure("creating an OpenGL ES 3 context");
    } else if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        // The message is built before the context is destroyed, since that call would replace the
        // error code.
        why = EglFailure("making the context current");
        eglDestroyContext(display, context);
        context = EGL_NO_CONTEXT;
    }
    if (context == EGL_NO_CONTEXT) return nullptr;
    return std::unique_ptr<GlContext>(new GlContext(display, context));
}

// The display stays initialised for the rest of the process: it is one per process anyway,
// the next context starts faster on it, and terminating it unloads a driver that does not free
// everything it allocated.
GlContext::~GlContext() {
    // EGL puts off destroying a context while it is current, so it is released from the thread
    // first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

std::string GlContext::Describe() {
    auto text = [](GLenum name) {
        // glGetString gives null on an error, which must not reach the formatter as a string.
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return s ? s : "?";
    };
    return fmt::format("{}, {}", text(GL_RENDERER), text(GL_VERSION));
}

}  // namespace engine
