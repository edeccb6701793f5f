// The OpenGL API the renderer draws with: OpenGL 3.3 core through libepoxy on the desktop,
// OpenGL ES 3.0 (WebGL2) in the browser. Shaders get their version line from kShaderHeader.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#define CASHLANE_GLES 1
#else
#include <epoxy/gl.h>
#endif

namespace render {

// Put before every shader source: the GLSL version of the target, and in OpenGL ES the
// precision that the desktop's GLSL has by default.
#if defined(CASHLANE_GLES)
inline constexpr const char* kShaderHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

}  // namespace render
