/*
 * Sets up an OpenGL ES 2 context that draws into an offscreen pbuffer. create() goes through the
 * EGL steps in their required order, from display to config, context, surface and making them
 * current, and stops at the first failure with a reason. The handles sit in Impl, where the EGL
 * "no" values mark what does not exist, and destroy() relies on those marks to clean up a complete
 * or a half-built set.
 */
#include "engine/platform/egl/HeadlessGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

namespace engine {

struct HeadlessGLContext::Impl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
};

HeadlessGLContext::HeadlessGLContext() : impl_(new Impl) {}

HeadlessGLContext::~HeadlessGLContext() { destroy(); }

void HeadlessGLContext::destroy() {
    if (impl_->display != EGL_NO_DISPLAY) {
        // Unbinding comes first because EGL puts off destroying a context or surface for as long
        // as it is current.
        eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (impl_->surface != EGL_NO_SURFACE) eglDestroySurface(impl_->display, impl_->surface);
        if (impl_->context != EGL_NO_CONTEXT) eglDestroyContext(impl_->display, impl_->context);
        // The display stays initialised: EGL keeps one per process, and
        // terminating it unloads the driver, whose process-lifetime
        // allocations would then show up as leaks.
    }
    // Resetting the handles lets destroy() run again without freeing anything twice, as happens
    // when the destructor follows an explicit call.
    impl_->surface = EGL_NO_SURFACE;
    impl_->context = EGL_NO_CONTEXT;
    width_ = 0;
    height_ = 0;
}

void HeadlessGLContext::finishFrame() {
    if (isCurrent()) glFinish();
}

bool HeadlessGLContext::create(int width, int height, std::string* error) {
    // Drops an earlier context, so create() can be called repeatedly. If a later step fails, the
    // handles made so far stay in impl_ until the next destroy().
    destroy();
    auto fail = [&](const char* what) {
        // eglGetError reports on the thread's latest EGL call, so fail() has to run before any
        // other one is made.
        if (error) *error = std::string(what) + " (EGL error " + std::to_string(eglGetError()) + ")";
        return false;
    };
    // An extension function need not be exported by the library, so its address is looked up at
    // run time.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return fail("no eglGetPlatformDisplayEXT");
    impl_->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (impl_->display == EGL_NO_DISPLAY) return fail("no surfaceless display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(impl_->display, &major, &minor)) return fail("eglInitialize failed");

    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                    EGL_RED_SIZE,     8,               EGL_GREEN_SIZE,      8,
                                    EGL_BLUE_SIZE,    8,               EGL_ALPHA_SIZE,      8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Finding no match is not an error for eglChooseConfig: it returns true with a count of 0,
    // hence the second test.
    if (!eglChooseConfig(impl_->display, configAttribs, &config, 1, &count) || count == 0)
        return fail("no RGBA8888 pbuffer config");
    // eglCreateContext makes a context for the API currently bound to the thread, so this has to
    // come before it.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("eglBindAPI failed");
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    impl_->context = eglCreateContext(impl_->display, config, EGL_NO_CONTEXT, contextAttribs);
    if (impl_->context == EGL_NO_CONTEXT) return fail("eglCreateContext failed");
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    impl_->surface = eglCreatePbufferSurface(impl_->display, config, surfaceAttribs);
    if (impl_->surface == EGL_NO_SURFACE) return fail("eglCreatePbufferSurface failed");
    if (!eglMakeCurrent(impl_->display, impl_->surface, impl_->surface, impl_->context))
        return fail("eglMakeCurrent failed");
    // The size is stored only after every step has worked; after a failure it stays at the 0 x 0
    // left by destroy().
    width_ = width;
    height_ = height;
    return true;
}

bool HeadlessGLContext::isCurrent() const {
    // Without the first test, an object with no context would match a thread with no context, as
    // both are EGL_NO_CONTEXT.
    return impl_->context != EGL_NO_CONTEXT && eglGetCurrentContext() == impl_->context;
}

}  // namespace engine
