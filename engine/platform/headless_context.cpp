/*
 * Builds an OpenGL context through EGL with no surface at all: display, API, context, then making
 * it current. Create undoes the finished steps when a later one fails, so an object exists only
 * with a working context, which its destructor tears down in reverse.
 */
#include "engine/platform/headless_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <string>

#include "engine/core/log.h"

namespace eng::platform {
namespace {
std::string Hex(EGLint v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(v));
  return buf;
}
}  // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::Create() {
  // An extension function, so its address has to be asked for at run time.
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    Log::Error("Headless GL: EGL has no eglGetPlatformDisplayEXT");
    return nullptr;
  }
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    Log::Error("Headless GL: no surfaceless EGL display (" + Hex(eglGetError()) + ")");
    return nullptr;
  }
  // EGL starts out bound to OpenGL ES; without this the context below would not be a desktop one.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    Log::Error("Headless GL: EGL cannot bind desktop OpenGL");
    eglTerminate(display);
    return nullptr;
  }
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    Log::Error("Headless GL: no OpenGL 3.3 core context (" + Hex(eglGetError()) + ")");
    // The context may have been created and only failed to become current, in which case it still
    // has to be destroyed.
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    eglTerminate(display);
    return nullptr;
  }
  std::unique_ptr<HeadlessContext> out(new HeadlessContext());
  out->_display = display;
  out->_context = context;
  return out;
}

HeadlessContext::~HeadlessContext() {
  // EGL puts off destroying a context while it is current, so it is released first.
  eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(_display, _context);
  eglTerminate(_display);
}

void HeadlessContext::MakeCurrent() { eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context); }

}  // namespace eng::platform
