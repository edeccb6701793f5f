// Scene collection: batches of one mesh and material kind, world matrices through the
// hierarchy, and what is left out (inactive objects, disabled renderers).
#include "platform/render/scene_collector.h"

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/graphics/light.h"
#include "platform/ui/canvas.h"
#include "tests/support/engine_fixture.h"

namespace render {
namespace {

class SceneCollectorTest : public EngineFixture {
 protected:
  MeshRenderer& Shape(PrimitiveMesh mesh, Color color, std::string texture = "", Transform* parent = nullptr) {
    SceneObject& o = Create("shape", true, parent);
    return o.AddComponentWith<MeshRenderer>([&](MeshRenderer& r) {
      r.mesh = mesh;
      r.material.color = color;
      r.material.texture = texture;
    });
  }
  size_t NonEmptyBatches() const {
    size_t n = 0;
    for (const DrawBatch& b : collector.batches()) n += b.instances.empty() ? 0 : 1;
    return n;
  }
  SceneCollector collector;
};

TEST_F(SceneCollectorTest, IdenticalShapesShareOneBatch) {
  for (int i = 0; i < 500; ++i) Shape(PrimitiveMesh::Box, Color{0.5f, 0.5f, 0.5f, 1});
  // Colour alone does not split a batch; it travels with each instance.
  for (int i = 0; i < 50; ++i) Shape(PrimitiveMesh::Box, Color{1, 0, 0, 1});
  collector.Collect(*engine, 1.0f);
  EXPECT_EQ(NonEmptyBatches(), 1u);
  EXPECT_EQ(collector.instanceCount(), 550u);
}

TEST_F(SceneCollectorTest, MeshTextureLightingAndAlphaSplitBatches) {
  Shape(PrimitiveMesh::Box, Color::White());
  Shape(PrimitiveMesh::Sphere, Color::White());
  Shape(PrimitiveMesh::Box, Color::White(), "checker");
  Shape(PrimitiveMesh::Box, Color::White()).material.unlit = true;
  Shape(PrimitiveMesh::Box, Color{1, 1, 1, 0.5f});
  collector.Collect(*engine, 1.0f);
  EXPECT_EQ(NonEmptyBatches(), 5u);
  // See-through batches come after every opaque one.
  bool seenTransparent = false;
  for (const DrawBatch& b : collector.batches()) {
    if (b.instances.empty()) continue;
    if (b.transparent) seenTransparent = true;
    EXPECT_TRUE(b.transparent || !seenTransparent);
  }
}

TEST_F(SceneCollectorTest, InactiveObjectsAndDisabledRenderersAreLeftOut) {
  SceneObject& parent = Create("parent");
  Shape(PrimitiveMesh::Box, Color::White(), "", &parent.transform());
  MeshRenderer& disabled = Shape(PrimitiveMesh::Box, Color::White());
  disabled.SetEnabled(false);
  Shape(PrimitiveMesh::Box, Color::White());
  parent.SetActive(false);
  collector.Collect(*engine, 1.0f);
  EXPECT_EQ(collector.instanceCount(), 1u);
  // Batches emptied in a later frame stay allocated but hold nothing.
  parent.SetActive(true);
  disabled.SetEnabled(true);
  collector.Collect(*engine, 1.0f);
  EXPECT_EQ(collector.instanceCount(), 3u);
}

TEST_F(SceneCollectorTest, WorldMatrixMatchesTheTransformHierarchy) {
  SceneObject& root = Create("root");
  root.transform().SetLocalPosition({1, 2, 3});
  root.transform().SetLocalEulerAngles({10, 40, 0});
  root.transform().SetLocalScale({2, 1, 0.5f});
  SceneObject& child = Create("child", true, &root.transform());
  child.transform().SetLocalPosition({0.5f, -1, 4});
  child.transform().SetLocalEulerAngles({0, 0, 30});
  child.transform().SetLocalScale({1, 3, 1});
  child.AddComponent<MeshRenderer>();
  collector.Collect(*engine, 1.0f);
  ASSERT_EQ(collector.instanceCount(), 1u);
  const float* m = nullptr;
  for (const DrawBatch& b : collector.batches()) {
    if (!b.instances.empty()) m = b.instances[0].model;
  }
  ASSERT_NE(m, nullptr);
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{0.5f, 0.5f, 0.5f}, Vec3{-1, 2, 0.25f}}) {
    const Vec3 expected = child.transform().TransformPoint(p);
    const Vec3 got{m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                   m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    EXPECT_NEAR(got.x, expected.x, 1e-4f);
    EXPECT_NEAR(got.y, expected.y, 1e-4f);
    EXPECT_NEAR(got.z, expected.z, 1e-4f);
  }
}

// The projection agrees with the camera's own world-to-screen conversion, so what the game
// computes on screen (a coin flying to the counter) lands where the renderer draws.
class ProjectionTest : public SceneCollectorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ProjectionTest, AgreesWithTheCamera) {
  Canvas::SetScreenSize({450, 800});
  SceneObject& cam = Create("camera");
  cam.SetTag("MainCamera");
  cam.transform().SetLocalPosition({0, 6, -7});
  cam.transform().LookAt({0, 0, 5});
  cam.AddComponentWith<Camera>([](Camera& c) {
    c.orthographic = GetParam();
    c.orthographicSize = 8;
  });
  collector.Collect(*engine, 450.0f / 800.0f);
  ASSERT_TRUE(collector.view().hasCamera);
  const float* vp = collector.view().viewProjection;
  for (Vec3 p : {Vec3{0, 0, 5}, Vec3{-3, 0, 0}, Vec3{2, 1, 30}}) {
    const float cx = vp[0] * p.x + vp[4] * p.y + vp[8] * p.z + vp[12];
    const float cy = vp[1] * p.x + vp[5] * p.y + vp[9] * p.z + vp[13];
    const float cw = vp[3] * p.x + vp[7] * p.y + vp[11] * p.z + vp[15];
    const Vec3 screen = cam.GetComponent<Camera>()->WorldToScreenPoint(p);
    EXPECT_NEAR((cx / cw + 1) * 0.5f * 450, screen.x, 0.05f);
    EXPECT_NEAR((cy / cw + 1) * 0.5f * 800, screen.y, 0.05f);
  }
  Canvas::SetScreenSize(Canvas::kReferenceResolution);
}

INSTANTIATE_TEST_SUITE_P(Cameras, ProjectionTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Orthographic" : "Perspective");
                         });

TEST_F(SceneCollectorTest, LightComesFromTheSceneOrADefault) {
  collector.Collect(*engine, 1.0f);
  EXPECT_LT(collector.view().lightDirection[1], 0.0f);  // the default shines downwards
  SceneObject& sun = Create("sun");
  sun.transform().SetLocalEulerAngles({90, 0, 0});  // pitched straight down
  sun.AddComponentWith<DirectionalLight>([](DirectionalLight& l) {
    l.intensity = 2;
    l.color = Color{0.5f, 0.5f, 0.5f, 1};
    l.sky = Color{0.1f, 0.2f, 0.3f, 1};
  });
  collector.Collect(*engine, 1.0f);
  EXPECT_NEAR(collector.view().lightDirection[1], -1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(collector.view().lightColor[0], 1.0f);
  EXPECT_FLOAT_EQ(collector.view().sky[2], 0.3f);
}

}  // namespace
}  // namespace render
