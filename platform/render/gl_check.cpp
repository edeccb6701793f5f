// GL error checks: reads glGetError until it is clear and logs what it found.
#include "platform/render/gl_check.h"

#include "platform/render/gl_api.h"

#include <cstdio>
#include <string>

#include "platform/log/log.h"

namespace render {
namespace {
// Counts errors from two feeds: DrainGlErrors, which polls glGetError, and OnGlMessage, which the
// driver calls once EnableGlDebugOutput has registered it in CASHLANE_GL_CHECKS builds. Both log
// as they count, and nothing here resets the total.
int g_errors = 0;

const char* ErrorName(GLenum e) {
  switch (e) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: return "unknown GL error";
  }
}
}  // namespace

bool DrainGlErrors(const char* where) {
  bool clean = true;
  // A lost context can report errors forever; a bounded loop keeps the frame going.
  for (int i = 0; i < 16; ++i) {
    const GLenum e = glGetError();
    if (e == GL_NO_ERROR) break;
    clean = false;
    ++g_errors;
    char code[16];
    // Pads to four digits, so 0x500 prints as 0x0500; even a full 32-bit code needs just 11 bytes
    // with its terminator.
    std::snprintf(code, sizeof code, "0x%04x", e);
    Log::Error(std::string("render: GL error ") + ErrorName(e) + " (" + code + ") at " + where);
  }
  return clean;
}

int GlErrorCount() { return g_errors; }

#if defined(CASHLANE_GL_CHECKS) && !defined(CASHLANE_GLES)  // WebGL reports in the browser console
namespace {
void GLAPIENTRY OnGlMessage(GLenum, GLenum type, GLuint, GLenum severity, GLsizei, const GLchar* message,
                            const void*) {
  if (type != GL_DEBUG_TYPE_ERROR && severity != GL_DEBUG_SEVERITY_HIGH) return;
  ++g_errors;
  Log::Error(std::string("render: GL reports: ") + (message ? message : "?"));
}
}  // namespace

void EnableGlDebugOutput() {
  if (epoxy_gl_version() < 43 && !epoxy_has_gl_extension("GL_KHR_debug")) return;
  glEnable(GL_DEBUG_OUTPUT);
  // Makes the driver call back inside the offending GL call, on its thread, so the plain int
  // counter needs no lock.
  glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
  glDebugMessageCallback(OnGlMessage, nullptr);
}
#else
void EnableGlDebugOutput() {}
#endif

}  // namespace render
