// Canvas vertex array: attribute set-up shared by the screen and world canvas renderers.
#include "platform/render/canvas_vertex_array.h"

#include "platform/render/gl_api.h"

namespace render {

// Creates a vertex array and buffer and describes the interleaved float attributes by the layout's
// byte offsets. The buffer is bound before the attribute calls because each pointer records the
// buffer bound at that moment; no storage is allocated here.
void CreateCanvasVertexArray(const CanvasVertexLayout& layout, unsigned& vao, unsigned& buffer) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &buffer);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const auto stride = static_cast<GLsizei>(layout.stride);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, layout.positionSize, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(layout.position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(layout.uv));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(layout.color));
  glBindVertexArray(0);
}

// Zero names are skipped. The names arrive by value, so the caller's copies keep their old
// numbers.
void DeleteCanvasVertexArray(unsigned vao, unsigned buffer) {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (buffer) glDeleteBuffers(1, &buffer);
}

}  // namespace render
