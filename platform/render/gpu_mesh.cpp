// GpuMesh: vertex array setup for the mesh attributes (0-2) and the instance attributes (3-10).
#include "platform/render/gpu_mesh.h"

#include "platform/render/gl_api.h"

#include "platform/render/gl_check.h"

namespace render {
namespace {

// Upload records the layout of the mesh and instance attributes in one vertex array, so
// DrawInstanced only has to bind that and issue the call. Upload must come first, with a GL
// context current, and the caller fills the instance buffer before each draw. Offset exists
// because glVertexAttribPointer takes its byte offset as a pointer.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

GpuMesh::~GpuMesh() {
  // The instance buffer is not deleted here, as it belongs to the caller.
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void GpuMesh::Upload(const MeshData& data, unsigned instanceBuffer) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);

  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  constexpr GLsizei kStride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(MeshVertex, uv)));

  // The vertex array remembers this binding, so it must be made while vao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  indexCount_ = static_cast<int>(data.indices.size());

  // Each attribute keeps the buffer bound when its pointer was set, so attributes 0 to 2 still
  // read vertexBuffer_ after this switch.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  constexpr GLsizei kInstanceStride = sizeof(MeshInstance);
  // A mat4 attribute takes four locations, one per column: column 2 is location 5, 32 bytes into
  // model.
  for (int column = 0; column < 4; ++column) {
    const GLuint loc = 3 + column;
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          Offset(offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
    // Divisor 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(loc, 1);
  }
  // Here a column is three floats, so column 2 is location 9, 24 bytes into normal.
  for (int column = 0; column < 3; ++column) {
    const GLuint loc = 7 + column;
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                          Offset(offsetof(MeshInstance, normal) + column * 3 * sizeof(float)));
    glVertexAttribDivisor(loc, 1);
  }
  glEnableVertexAttribArray(10);
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, kInstanceStride, Offset(offsetof(MeshInstance, color)));
  glVertexAttribDivisor(10, 1);

  glBindVertexArray(0);
  GL_CHECK("GpuMesh::Upload");
}

void GpuMesh::DrawInstanced(size_t count) const {
  glBindVertexArray(vao_);
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  GL_CHECK("GpuMesh::DrawInstanced");
}

}  // namespace render
