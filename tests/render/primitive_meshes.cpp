// Primitive meshes: sizes as documented, closed surfaces, triangles facing outwards.
#include "platform/render/primitive_meshes.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>

#include "platform/math/vec.h"

namespace render {
namespace {

Vec3 Pos(const MeshData& m, uint32_t i) {
  const float* p = m.vertices[i].position;
  return {p[0], p[1], p[2]};
}
Vec3 Nrm(const MeshData& m, uint32_t i) {
  const float* n = m.vertices[i].normal;
  return {n[0], n[1], n[2]};
}

// One case of the parameterized tests below. The closed flag says whether the outward-normal check
// applies; the flat plane has no inside and sets it to false.
struct Shape {
  PrimitiveMesh mesh;
  const char* name;
  Vec3 min, max;  // documented bounds
  bool closed;
};
// Test names show the case's name rather than its bytes.
void PrintTo(const Shape& c, std::ostream* os) { *os << c.name; }


class PrimitiveMeshTest : public ::testing::TestWithParam<Shape> {};

TEST_P(PrimitiveMeshTest, BoundsMatchTheDocumentedSize) {
  const Shape& s = GetParam();
  const MeshData m = BuildPrimitive(s.mesh);
  ASSERT_FALSE(m.vertices.empty());
  // Both corners start far beyond the sizes under test and on the wrong side, so the first vertex
  // replaces them.
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (uint32_t i = 0; i < m.vertices.size(); ++i) {
    const Vec3 p = Pos(m, i);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  EXPECT_NEAR(lo.x, s.min.x, 1e-4f);
  EXPECT_NEAR(lo.y, s.min.y, 1e-4f);
  EXPECT_NEAR(lo.z, s.min.z, 1e-4f);
  EXPECT_NEAR(hi.x, s.max.x, 1e-4f);
  EXPECT_NEAR(hi.y, s.max.y, 1e-4f);
  EXPECT_NEAR(hi.z, s.max.z, 1e-4f);
}

TEST_P(PrimitiveMeshTest, EveryTriangleFacesAlongItsNormals) {
  const MeshData m = BuildPrimitive(GetParam().mesh);
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    // This has to stop the test before Pos and Nrm use the indices, since they read the vertex
    // array without a range check.
    ASSERT_LT(std::max({a, b, c}), m.vertices.size());
    // The cross product points to the side from which a, b, c run counter-clockwise, so its
    // direction tests the winding and its length is twice the triangle's area.
    const Vec3 face = Vec3::Cross(Pos(m, b) - Pos(m, a), Pos(m, c) - Pos(m, a));
    ASSERT_GT(face.Length(), 0.0f) << "triangle " << t / 3 << " has no area";
    // On curved shapes the corner normals differ from the flat face, so their sum is used and just
    // the sign matters: a positive dot product means that winding and normals agree.
    EXPECT_GT(Vec3::Dot(face, Nrm(m, a) + Nrm(m, b) + Nrm(m, c)), 0.0f) << "triangle " << t / 3;
  }
}

TEST_P(PrimitiveMeshTest, NormalsAreUnitLengthAndPointOutwards) {
  const MeshData m = BuildPrimitive(GetParam().mesh);
  for (uint32_t i = 0; i < m.vertices.size(); ++i) {
    EXPECT_NEAR(Nrm(m, i).Length(), 1.0f, 1e-4f);
    if (GetParam().closed) {
      // The closed shapes are centred on the origin, so a vertex's position itself serves as the
      // outward direction to compare its normal with.
      EXPECT_GE(Vec3::Dot(Nrm(m, i), Pos(m, i)), 0.0f) << "vertex " << i;
    }
  }
}

// A closed surface whose triangles all face outwards has area-weighted normals that cancel
// out; a missing or flipped face leaves a remainder.
TEST(PrimitiveMeshClosed, ClosedShapesHaveNoHoles) {
  // The plane is left out because a single open sheet has normals that add up instead of
  // cancelling.
  for (PrimitiveMesh mesh : {PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Cylinder, PrimitiveMesh::Capsule}) {
    const MeshData m = BuildPrimitive(mesh);
    Vec3 sum{};
    float area = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      const Vec3 a = Pos(m, m.indices[t]);
      const Vec3 face = Vec3::Cross(Pos(m, m.indices[t + 1]) - a, Pos(m, m.indices[t + 2]) - a);
      sum += face;
      // Both totals hold doubled areas, so their ratio is unaffected. For the unit box the area
      // total is 12 and the limit 0.0012, while one missing half-face triangle would leave a
      // remainder of length 1.
      area += face.Length();
    }
    EXPECT_LT(sum.Length(), area * 1e-4f) << "mesh " << PrimitiveIndex(mesh);
  }
}

// The last argument turns each case's name into the test's suffix. GoogleTest needs these names to
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveMeshTest,
    ::testing::Values(Shape{PrimitiveMesh::Box, "Box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                      Shape{PrimitiveMesh::Sphere, "Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                      Shape{PrimitiveMesh::Cylinder, "Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                      Shape{PrimitiveMesh::Capsule, "Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                      Shape{PrimitiveMesh::Plane, "Plane", {-5, 0, -5}, {5, 0, 5}, false}),
    [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

TEST(PrimitiveMeshPlane, FacesUp) {
  const MeshData m = BuildPrimitive(PrimitiveMesh::Plane);
  // The comparison is exact because a flat floor's normal is a plain axis, with nothing to round.
  for (const MeshVertex& v : m.vertices) EXPECT_EQ(v.normal[1], 1.0f);
}

}  // namespace
}  // namespace render
