// Scene collection: batches of one mesh and material kind, world matrices through the
// hierarchy, and what is left out (inactive objects, disabled renderers).
#include "platform/render/scene_collector.h"

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/graphics/blob_shadow.h"
#include "platform/graphics/light.h"
#include "platform/graphics/world_look.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/canvas.h"
#include "tests/support/engine_fixture.h"

namespace render {
namespace {

// Each test builds a small scene through the engine fixture, runs the collector over it and checks
// the batches, view, shadows and particles it gathered. Results are read from the collector
// itself, so a scene change shows only after another Collect. One collector serves a whole test,
// which lets repeated calls reveal anything left over from an earlier frame. The projection tests
// build on the same fixture and run once per camera kind.
class SceneCollectorTest : public EngineFixture {
 protected:
  // Returns the renderer itself so that a test can still change its material or switch it off
  // before Collect. The callback holds the arguments by reference and therefore has to run before
  // this function returns.
  MeshRenderer& Shape(PrimitiveMesh mesh, Color color, std::string texture = "", Transform* parent = nullptr) {
    SceneObject& o = Create("shape", true, parent);
    return o.AddComponentWith<MeshRenderer>([&](MeshRenderer& r) {
      r.mesh = mesh;
      r.material.color = color;
      r.material.texture = texture;
    });
  }
  // Counts only batches that hold something: the collector may keep emptied batches in its list,
  // so the list's size could be too high.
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
  // If colour did split batches, the grey and red boxes would give 2 here, while the instance
  // count would still be 500 + 50 = 550.
  EXPECT_EQ(NonEmptyBatches(), 1u);
  EXPECT_EQ(collector.instanceCount(), 550u);
}

TEST_F(SceneCollectorTest, MeshTextureLightingAndAlphaSplitBatches) {
  // The first white box is the baseline. Each shape after it differs from that box in one property
  // (mesh, texture, lighting, alpha), so five shapes must give five batches.
  Shape(PrimitiveMesh::Box, Color::White());
  Shape(PrimitiveMesh::Sphere, Color::White());
  Shape(PrimitiveMesh::Box, Color::White(), "checker");
  Shape(PrimitiveMesh::Box, Color::White()).material.unlit = true;
  Shape(PrimitiveMesh::Box, Color{1, 1, 1, 0.5f});
  collector.Collect(*engine, 1.0f);
  EXPECT_EQ(NonEmptyBatches(), 5u);
  // See-through batches come after every opaque one.
  bool seenTransparent = false;
  // The flag stays set once a see-through batch has been met, so a later opaque batch makes both
  // sides of the check false. Empty batches are skipped because their place in the order doesn't
  // matter.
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
  // Only the parent is switched off. Its child and the child's renderer stay enabled, so leaving
  // the child out depends on activity being inherited through the hierarchy.
  parent.SetActive(false);
  collector.Collect(*engine, 1.0f);
  EXPECT_EQ(collector.instanceCount(), 1u);
  // Batches emptied in a later frame stay allocated but hold nothing.
  parent.SetActive(true);
  disabled.SetEnabled(true);
  collector.Collect(*engine, 1.0f);
  // Two shapes return and join the one already shown. An instance kept from the first Collect
  // would make this 4.
  EXPECT_EQ(collector.instanceCount(), 3u);
}

TEST_F(SceneCollectorTest, WorldMatrixMatchesTheTransformHierarchy) {
  SceneObject& root = Create("root");
  root.transform().SetLocalPosition({1, 2, 3});
  root.transform().SetLocalEulerAngles({10, 40, 0});
  // Unequal scale above a rotated child shears it, which no single position, rotation and scale
  // can express. The matrix passes only if the two levels are really multiplied together.
  root.transform().SetLocalScale({2, 1, 0.5f});
  SceneObject& child = Create("child", true, &root.transform());
  child.transform().SetLocalPosition({0.5f, -1, 4});
  child.transform().SetLocalEulerAngles({0, 0, 30});
  child.transform().SetLocalScale({1, 3, 1});
  child.AddComponent<MeshRenderer>();
  collector.Collect(*engine, 1.0f);
  ASSERT_EQ(collector.instanceCount(), 1u);
  const float* m = nullptr;
  // With a single instance in the scene, whichever batch is not empty holds it. The pointer refers
  // to the collector's data, so no Collect may come before the checks below.
  for (const DrawBatch& b : collector.batches()) {
    if (!b.instances.empty()) m = b.instances[0].model;
  }
  ASSERT_NE(m, nullptr);
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{0.5f, 0.5f, 0.5f}, Vec3{-1, 2, 0.25f}}) {
    // The matrix is stored column by column with the translation in m[12] to m[14], so the point
    // (0, 0, 0) tests the translation alone and the others bring in rotation and scale.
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
  // The screen size is static and outlives the test, hence the reset at the end. It has to agree
  // with the aspect given to Collect, 450 / 800, or the two conversions would differ in x.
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
  // The first point is the one the camera looks at, so it should land in the middle of the screen,
  // at (225, 400).
  for (Vec3 p : {Vec3{0, 0, 5}, Vec3{-3, 0, 0}, Vec3{2, 1, 30}}) {
    const float cx = vp[0] * p.x + vp[4] * p.y + vp[8] * p.z + vp[12];
    const float cy = vp[1] * p.x + vp[5] * p.y + vp[9] * p.z + vp[13];
    // Dividing by w gives the perspective shrinking with distance. The depth row is not computed
    // because only x and y are compared.
    const float cw = vp[3] * p.x + vp[7] * p.y + vp[11] * p.z + vp[15];
    const Vec3 screen = cam.GetComponent<Camera>()->WorldToScreenPoint(p);
    // Maps -1..1 to pixels: 0 becomes (0 + 1) * 0.5 * 450 = 225. The y line has no flip, so screen
    // y grows upwards from the bottom edge.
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
  // Intensity is multiplied into the colour: 2 * 0.5 = 1. The sky colour below is not scaled by it
  // and stays 0.3.
  EXPECT_FLOAT_EQ(collector.view().lightColor[0], 1.0f);
  EXPECT_FLOAT_EQ(collector.view().sky[2], 0.3f);
}

TEST_F(SceneCollectorTest, BlobShadowsLieOnTheShadowPlaneAndFadeWithHeight) {
  Create("look").AddComponentWith<WorldLook>([](WorldLook& l) {
    l.shadowHeight = 0.02f;
    l.shadowStrength = 0.5f;
  });
  struct Case {
    float height;  // of the object above the plane
    float alpha;   // expected darkness at the centre
  };
  // A radius of 0.5 fades over 3 units of height.
  const Case cases[] = {{0, 0.5f}, {1.5f, 0.25f}, {3, 0}, {10, 0}, {-1, 0.5f}};
  // The expected alpha is 0.5 * (1 - height / 3), held between 0 and the full strength: 1.5 gives
  // 0.25, 10 stays at 0 and -1 stays at 0.5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    SceneObject& o = Create("runner");
    o.transform().SetLocalPosition({2, 0.02f + c.height, 7});
    o.AddComponentWith<BlobShadow>([](BlobShadow& b) { b.radius = 0.5f; });
    collector.Collect(*engine, 1.0f);
    // A fully faded shadow is left out of the list altogether, not kept with zero alpha.
    if (c.alpha == 0) {
      EXPECT_TRUE(collector.shadows().empty());
    } else {
      ASSERT_EQ(collector.shadows().size(), 1u);
      const SpriteInstance& s = collector.shadows()[0];
      EXPECT_FLOAT_EQ(s.center[0], 2);
      EXPECT_FLOAT_EQ(s.center[1], 0.02f) << "on the plane, not at the object";
      EXPECT_FLOAT_EQ(s.center[2], 7);
      // The size spans the whole blob, so it is at least twice the radius of 0.5.
      EXPECT_GE(s.size, 1.0f);
      EXPECT_NEAR(s.color[3], c.alpha, 1e-5f);
    }
    // Each runner must be gone before the next case, or its shadow would be counted there too.
    Destroy(o);
    Step();
  }
  SceneObject& hidden = Create("hidden", false);
  hidden.AddComponent<BlobShadow>();
  Create("switched off").AddComponent<BlobShadow>().SetEnabled(false);
  collector.Collect(*engine, 1.0f);
  EXPECT_TRUE(collector.shadows().empty());
}

TEST_F(SceneCollectorTest, LiveParticlesAreBatchedByTextureAndLeaveWhenTheyDie) {
  auto burst = [this](const char* texture, int count) {
    Create("fx").AddComponentWith<ParticleSystem>([=](ParticleSystem& p) {
      p.texture = texture;
      p.burstCount = count;
      p.lifetime = 0.5f;
      p.startColor = Color{0, 1, 0, 1};
    });
  };
  burst("", 10);
  burst("spark", 4);
  burst("", 6);
  collector.Collect(*engine, 1.0f);
  EXPECT_EQ(collector.particleCount(), 20u);
  size_t batches = 0;
  for (const SpriteBatch& b : collector.particleBatches()) {
    if (b.instances.empty()) continue;
    ++batches;
    // The two untextured systems share a batch, 10 + 6 = 16, although the spark system was created
    // between them.
    EXPECT_EQ(b.instances.size(), b.texture.empty() ? 16u : 4u) << b.texture;
    EXPECT_FLOAT_EQ(b.instances[0].color[1], 1.0f);
  }
  EXPECT_EQ(batches, 2u) << "one draw call per particle texture";
  // Steps past the 0.5 second lifetime. A count of zero also shows that the burst does not repeat.
  StepSeconds(0.6);
  collector.Collect(*engine, 1.0f);
  EXPECT_EQ(collector.particleCount(), 0u);
}

TEST_F(SceneCollectorTest, TheWorldLookComesFromTheLevelWithASaneFogRange) {
  collector.Collect(*engine, 1.0f);
  EXPECT_FALSE(collector.view().hasLook);
  EXPECT_EQ(collector.view().rim, 0.0f) << "without a look the lighting stays as it was";
  EXPECT_EQ(collector.view().skyLight[0], collector.view().ambient[0]);
  Create("look").AddComponentWith<WorldLook>([](WorldLook& l) {
    l.groundKind = GroundKind::Water;
    l.ground = Color{0.1f, 0.3f, 0.6f, 1};
    l.fogStart = 50;
    l.fogEnd = 20;  // backwards: taken as starting and ending at 50
  });
  collector.Collect(*engine, 1.0f);
  const SceneView& v = collector.view();
  EXPECT_TRUE(v.hasLook);
  EXPECT_EQ(v.groundKind, static_cast<int>(GroundKind::Water));
  EXPECT_FLOAT_EQ(v.ground[2], 0.6f);
  EXPECT_FLOAT_EQ(v.fogStart, 50);
  // Strictly greater: even with the end raised to the start, the range must keep some length.
  EXPECT_GT(v.fogEnd, v.fogStart);

  // A level's own look, enabled later, is in force over the game's default; without it the
  // default comes back.
  auto& level = Create("level look").AddComponentWith<WorldLook>([](WorldLook& l) { l.groundKind = GroundKind::Sand; });
  collector.Collect(*engine, 1.0f);
  EXPECT_EQ(collector.view().groundKind, static_cast<int>(GroundKind::Sand));
  Destroy(level.object());
  Step();
  collector.Collect(*engine, 1.0f);
  EXPECT_EQ(collector.view().groundKind, static_cast<int>(GroundKind::Water));
}

// Drawing a frame makes and removes no engine object: per-frame passes (the tweens) skip their
// liveness checks while nothing has been removed.
TEST_F(SceneCollectorTest, CollectingMakesAndRemovesNoObject) {
  Shape(PrimitiveMesh::Box, Color::White());
  Create("runner").AddComponent<BlobShadow>();
  for (const bool withLook : {false, true}) {
    SCOPED_TRACE(withLook);
    if (withLook) Create("look").AddComponent<WorldLook>();
    // The counters are read after the scene is built, so they measure Collect alone. Both are
    // needed: a temporary object made and removed inside Collect would leave the live count
    // unchanged but raise the removed count. The pass without a look would catch a default one
    // being created on demand.
    const uint64_t removed = Object::RemovedCount();
    const size_t live = Object::LiveCount();
    collector.Collect(*engine, 1.0f);
    EXPECT_EQ(Object::RemovedCount(), removed);
    EXPECT_EQ(Object::LiveCount(), live);
    EXPECT_EQ(collector.shadows().size(), 1u);
  }
}

// A picture of the meshes alone (the shop's preview) gathers no shadows or particles, but keeps
// the light and the world look its meshes are shaded with.
TEST_F(SceneCollectorTest, WithoutSpritesOnlyTheShadowsAndParticlesAreLeftOut) {
  Create("look").AddComponentWith<WorldLook>([](WorldLook& l) { l.rim = 0.5f; });
  Shape(PrimitiveMesh::Box, Color::White());
  Create("runner").AddComponent<BlobShadow>();
  Create("fx").AddComponentWith<ParticleSystem>([](ParticleSystem& p) { p.burstCount = 5; });
  collector.Collect(*engine, 1.0f, nullptr, /*sprites=*/false);
  EXPECT_EQ(collector.instanceCount(), 1u);
  EXPECT_TRUE(collector.shadows().empty());
  EXPECT_EQ(collector.particleCount(), 0u);
  for (const SpriteBatch& b : collector.particleBatches()) EXPECT_TRUE(b.instances.empty());
  EXPECT_TRUE(collector.view().hasLook);
  EXPECT_FLOAT_EQ(collector.view().rim, 0.5f);
  // The same scene collected with sprites again: leaving them out lasts for one call, and the
  // particles were still there.
  collector.Collect(*engine, 1.0f);
  EXPECT_EQ(collector.shadows().size(), 1u);
  EXPECT_EQ(collector.particleCount(), 5u);
}

}  // namespace
}  // namespace render
