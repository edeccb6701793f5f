// Primitive meshes: vertex and index generation for the five unit shapes.
#include "platform/render/primitive_meshes.h"

#include <cmath>

#include "platform/math/vec.h"

namespace render {
namespace {

constexpr int kSlices = 24;  // around the Y axis
constexpr int kStacks = 12;  // pole to pole on a sphere; per cap on a capsule

class MeshBuilder {
 public:
  uint32_t Vertex(Vec3 p, Vec3 n, float u, float v) {
    data_.vertices.push_back(MeshVertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}});
    return static_cast<uint32_t>(data_.vertices.size() - 1);
  }

  // Adds the triangle turned so that it faces along its vertices' normals; drops triangles
  // without area (the pole rows of a sphere).
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 pa = Pos(a), pb = Pos(b), pc = Pos(c);
    const Vec3 face = Vec3::Cross(pb - pa, pc - pa);
    if (face.LengthSquared() < 1e-12f) return;
    const Vec3 normal = Nrm(a) + Nrm(b) + Nrm(c);
    if (Vec3::Dot(face, normal) < 0) std::swap(b, c);
    data_.indices.insert(data_.indices.end(), {a, b, c});
  }
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // A grid of rows x (kSlices + 1) vertices, made by `at(row, slice)`, joined into quads.
  template <class F>
  void Lathe(int rows, F&& at) {
    const uint32_t first = static_cast<uint32_t>(data_.vertices.size());
    for (int r = 0; r <= rows; ++r) {
      for (int s = 0; s <= kSlices; ++s) at(r, s);
    }
    const uint32_t stride = kSlices + 1;
    for (int r = 0; r < rows; ++r) {
      for (int s = 0; s < kSlices; ++s) {
        const uint32_t i = first + r * stride + s;
        Quad(i, i + 1, i + stride + 1, i + stride);
      }
    }
  }

  // A flat disc at height y facing `up` (+1 or -1 along Y).
  void Disc(float y, float radius, float up) {
    const uint32_t centre = Vertex({0, y, 0}, {0, up, 0}, 0.5f, 0.5f);
    const uint32_t first = static_cast<uint32_t>(data_.vertices.size());
    for (int s = 0; s <= kSlices; ++s) {
      const float a = 2 * math::kPi * s / kSlices;
      const float x = std::cos(a), z = std::sin(a);
      Vertex({x * radius, y, z * radius}, {0, up, 0}, 0.5f + x * 0.5f, 0.5f + z * 0.5f);
    }
    for (int s = 0; s < kSlices; ++s) Triangle(centre, first + s, first + s + 1);
  }

  MeshData Take() { return std::move(data_); }

 private:
  Vec3 Pos(uint32_t i) const {
    const float* p = data_.vertices[i].position;
    return {p[0], p[1], p[2]};
  }
  Vec3 Nrm(uint32_t i) const {
    const float* n = data_.vertices[i].normal;
    return {n[0], n[1], n[2]};
  }
  MeshData data_;
};

MeshData Box() {
  MeshBuilder b;
  // Each face: its normal and two axes spanning it.
  const Vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    const Vec3 n = f[0], u = f[1], v = f[2];
    const Vec3 c = n * 0.5f;
    const uint32_t i0 = b.Vertex(c - u * 0.5f - v * 0.5f, n, 0, 0);
    const uint32_t i1 = b.Vertex(c + u * 0.5f - v * 0.5f, n, 1, 0);
    const uint32_t i2 = b.Vertex(c + u * 0.5f + v * 0.5f, n, 1, 1);
    const uint32_t i3 = b.Vertex(c - u * 0.5f + v * 0.5f, n, 0, 1);
    b.Quad(i0, i1, i2, i3);
  }
  return b.Take();
}

MeshData Sphere() {
  MeshBuilder b;
  b.Lathe(kStacks, [&b](int r, int s) {
    const float theta = math::kPi * r / kStacks;  // 0 at the top
    const float phi = 2 * math::kPi * s / kSlices;
    const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    b.Vertex(n * 0.5f, n, static_cast<float>(s) / kSlices, 1.0f - static_cast<float>(r) / kStacks);
  });
  return b.Take();
}

MeshData Cylinder() {
  MeshBuilder b;
  b.Lathe(1, [&b](int r, int s) {
    const float phi = 2 * math::kPi * s / kSlices;
    const Vec3 n{std::cos(phi), 0, std::sin(phi)};
    const float y = r == 0 ? 1.0f : -1.0f;
    b.Vertex(n * 0.5f + Vec3{0, y, 0}, n, static_cast<float>(s) / kSlices, r == 0 ? 1.0f : 0.0f);
  });
  b.Disc(1.0f, 0.5f, 1.0f);
  b.Disc(-1.0f, 0.5f, -1.0f);
  return b.Take();
}

MeshData Capsule() {
  MeshBuilder b;
  // Rows 0..kStacks/2 are the upper hemisphere (centred at y = 0.5), the rest the lower one
  // (centred at y = -0.5); the band between the two middle rows is the straight part.
  const int half = kStacks / 2;
  b.Lathe(kStacks + 1, [&b, half](int r, int s) {
    const int ring = r <= half ? r : r - 1;
    const float theta = math::kPi * ring / kStacks;
    const float phi = 2 * math::kPi * s / kSlices;
    const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    const float centreY = r <= half ? 0.5f : -0.5f;
    const Vec3 p = n * 0.5f + Vec3{0, centreY, 0};
    b.Vertex(p, n, static_cast<float>(s) / kSlices, (p.y + 1.0f) * 0.5f);
  });
  return b.Take();
}

MeshData Plane() {
  MeshBuilder b;
  const Vec3 n{0, 1, 0};
  const uint32_t i0 = b.Vertex({-5, 0, -5}, n, 0, 0);
  const uint32_t i1 = b.Vertex({5, 0, -5}, n, 1, 0);
  const uint32_t i2 = b.Vertex({5, 0, 5}, n, 1, 1);
  const uint32_t i3 = b.Vertex({-5, 0, 5}, n, 0, 1);
  b.Quad(i0, i1, i2, i3);
  return b.Take();
}

}  // namespace

MeshData BuildPrimitive(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Box: return Box();
    case PrimitiveMesh::Sphere: return Sphere();
    case PrimitiveMesh::Cylinder: return Cylinder();
    case PrimitiveMesh::Capsule: return Capsule();
    case PrimitiveMesh::Plane: return Plane();
  }
  return Box();
}

}  // namespace render
