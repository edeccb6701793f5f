// MeshCopies: copies of a small mesh placed on the CPU, streamed and drawn in one plain draw.
#include "platform/render/mesh_copies.h"

#include "platform/render/gl_api.h"

#include <algorithm>

#include "platform/render/gl_check.h"

namespace render {
namespace {

// Turns a batch of instances into ordinary triangles: each instance's matrices are applied to the
// mesh's vertices on the CPU, and the result goes to GL as a single indexed draw. Upload has to
// run before Draw, since it keeps the mesh that Draw copies and records the vertex layout in the
// vertex array. Draw then rebuilds the vertices on each call with instances, but the indices only
// when a batch outgrows them, because they depend on the mesh and the number of copies, not on
// where the copies stand.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }
float One(bool on) { return on ? 1.0f : 0.0f; }

}  // namespace

void AppendMeshCopies(const MeshData& mesh, const MeshInstance* instances, size_t count, std::vector<CopyVertex>& out) {
  out.reserve(out.size() + count * mesh.vertices.size());
  for (size_t i = 0; i < count; ++i) {
    const float* m = instances[i].model;    // column major 4 x 4
    const float* n = instances[i].normal;   // column major 3 x 3
    const float* c = instances[i].color;
    for (const MeshVertex& v : mesh.vertices) {
      const float* p = v.position;
      const float* q = v.normal;
      CopyVertex copy{};
      for (int r = 0; r < 3; ++r) {
        // The fourth column, m[12] to m[14], moves the position; the normal below is a direction
        // and gets no such term.
        copy.position[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
        copy.normal[r] = n[r] * q[0] + n[3 + r] * q[1] + n[6 + r] * q[2];
      }
      copy.uv[0] = v.uv[0];
      copy.uv[1] = v.uv[1];
      std::copy(c, c + 4, copy.color);
      out.push_back(copy);
    }
  }
}

void CopyIndices(const MeshData& mesh, size_t copies, std::vector<uint32_t>& out) {
  out.clear();
  out.reserve(copies * mesh.indices.size());
  const auto stride = static_cast<uint32_t>(mesh.vertices.size());
  for (size_t k = 0; k < copies; ++k) {
    // Shifts the mesh's indices to this copy's vertices: with a 24-vertex box, copy 2 starts at
    // 48, so its index 5 becomes 53.
    const uint32_t base = static_cast<uint32_t>(k) * stride;
    for (uint32_t index : mesh.indices) out.push_back(base + index);
  }
}

MeshCopies::~MeshCopies() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void MeshCopies::Upload(const MeshData& mesh) {
  mesh_ = mesh;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  constexpr GLsizei kStride = sizeof(CopyVertex);
  // The scene shader's locations: 0-2 the mesh's own attributes, 10 the colour; the instance
  // matrices (3-9) stay off and read the constant values Draw sets.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(CopyVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(CopyVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(CopyVertex, uv)));
  glEnableVertexAttribArray(10);
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(CopyVertex, color)));
  // The vertex array remembers this binding, so it is made while vao_ is bound; Draw's index
  // upload and draw call rely on it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);
  GL_CHECK("MeshCopies::Upload");
}

void MeshCopies::Draw(const std::vector<MeshInstance>& instances) {
  if (instances.empty()) return;
  glBindVertexArray(vao_);
  if (instances.size() > indexedCopies_) {
    // Grown in steps, so that a batch that varies a little keeps its index buffer.
    indexedCopies_ = std::max(instances.size(), indexedCopies_ * 2);
    CopyIndices(mesh_, indexedCopies_, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                 GL_STATIC_DRAW);
  }
  vertices_.clear();
  AppendMeshCopies(mesh_, instances.data(), instances.size(), vertices_);
  // Unlike the index buffer, this binding is not part of the vertex array, so it is set again
  // before the upload.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(CopyVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  // The identity model matrix (columns at 3-6) and normal matrix (7-9).
  for (GLuint column = 0; column < 4; ++column) {
    // These constant values belong to the context, not to the vertex array, so they are set for
    // each draw.
    glVertexAttrib4f(3 + column, One(column == 0), One(column == 1), One(column == 2), One(column == 3));
  }
  for (GLuint column = 0; column < 3; ++column) {
    glVertexAttrib3f(7 + column, One(column == 0), One(column == 1), One(column == 2));
  }
  // The count comes from this batch, not from indexedCopies_: the buffer may hold more copies, and
  // the first ones match the vertices just uploaded.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(instances.size() * mesh_.indices.size()), GL_UNSIGNED_INT, nullptr);
  GL_CHECK("MeshCopies::Draw");
}

}  // namespace render
