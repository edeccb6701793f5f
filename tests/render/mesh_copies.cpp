// Copies of a small mesh placed on the CPU: each vertex where the instance's matrices put it,
// with the instance's colour, and each copy's indices after the one before.
#include "platform/render/mesh_copies.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace render {
namespace {

MeshInstance Placed(float x, float scale, float red) {
  // Scaled by `scale`, turned a quarter round y (x goes to -z), moved to x.
  MeshInstance instance{};
  const float model[16] = {0, 0, -scale, 0, 0, scale, 0, 0, scale, 0, 0, 0, x, 1, 2, 1};
  const float normal[9] = {0, 0, -1 / scale, 0, 1 / scale, 0, 1 / scale, 0, 0};
  std::copy(model, model + 16, instance.model);
  std::copy(normal, normal + 9, instance.normal);
  const float color[4] = {red, 0.5f, 0.25f, 1};
  std::copy(color, color + 4, instance.color);
  return instance;
}

TEST(MeshCopies, EachCopyIsItsInstancesMeshInWorldSpace) {
  MeshData mesh;
  mesh.vertices = {MeshVertex{{1, 0, 0}, {1, 0, 0}, {0.25f, 0.75f}}, MeshVertex{{0, 0, 1}, {0, 0, 1}, {1, 0}},
                   MeshVertex{{0, 1, 0}, {0, 1, 0}, {0, 1}}};
  mesh.indices = {0, 1, 2};
  const MeshInstance instances[2] = {Placed(10, 2, 0.1f), Placed(-3, 1, 0.9f)};
  std::vector<CopyVertex> out;
  AppendMeshCopies(mesh, instances, 2, out);
  ASSERT_EQ(out.size(), 6u);
  const float expected[6][3] = {{10, 1, 0}, {12, 1, 2}, {10, 3, 2}, {-3, 1, 1}, {-2, 1, 2}, {-3, 2, 2}};
  for (size_t i = 0; i < 6; ++i) {
    for (int r = 0; r < 3; ++r) EXPECT_FLOAT_EQ(out[i].position[r], expected[i][r]) << "vertex " << i << " axis " << r;
  }
  EXPECT_FLOAT_EQ(out[0].normal[2], -0.5f);  // +x turned to -z, by the inverse transpose of a 2x scale
  EXPECT_FLOAT_EQ(out[1].normal[0], 0.5f);
  EXPECT_FLOAT_EQ(out[0].uv[1], 0.75f);
  EXPECT_FLOAT_EQ(out[2].color[0], 0.1f);
  EXPECT_FLOAT_EQ(out[3].color[0], 0.9f);

  std::vector<uint32_t> indices;
  CopyIndices(mesh, 3, indices);
  EXPECT_EQ(indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(MeshCopies, OnlyTheSmallPrimitivesAreCopied) {
  EXPECT_LE(BuildPrimitive(PrimitiveMesh::Box).vertices.size(), kMaxCopiedMeshVertices);
  EXPECT_LE(BuildPrimitive(PrimitiveMesh::Plane).vertices.size(), kMaxCopiedMeshVertices);
  EXPECT_GT(BuildPrimitive(PrimitiveMesh::Sphere).vertices.size(), kMaxCopiedMeshVertices);
}

}  // namespace
}  // namespace render
