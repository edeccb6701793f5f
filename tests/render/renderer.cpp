// The renderer on a real GL context (run under xvfb-run): the scene's colours and lighting,
// instanced draw calls and their copies, world canvases, particles, the world look, a missing font.
#include "tests/render/renderer_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace render {
namespace {

TEST_F(RendererTest, ClearsToTheSkyColour) {
  // No camera is added, so this also checks that a scene without one is still cleared to the sun's
  // sky. The expected bytes are 0.2, 0.4 and 0.6 times 255: 51, 102 and 153.
  Create("sun").AddComponentWith<DirectionalLight>([](DirectionalLight& l) { l.sky = Color{0.2f, 0.4f, 0.6f, 1}; });
  Draw();
  ASSERT_EQ(width, kW);
  ASSERT_EQ(height, kH);
  EXPECT_TRUE(Near(At(5, 5), 51, 102, 153));
  EXPECT_TRUE(Near(At(kW - 5, kH - 5), 51, 102, 153));
}

TEST_F(RendererTest, DrawsAMeshInItsColourInFrontOfTheCamera) {
  AddCamera();
  AddShape(PrimitiveMesh::Box, {0, 0, 0}, Color{1, 0, 0, 1});
  Draw();
  EXPECT_TRUE(Near(At(kW / 2, kH / 2), 255, 0, 0));
  // The corner must not be red, otherwise a frame filled entirely with the box's colour would
  // pass.
  EXPECT_FALSE(Near(At(2, 2), 255, 0, 0));
  EXPECT_EQ(renderer.lastFrame().sceneDrawCalls, 1);
}

TEST_F(RendererTest, TexturedMaterialsShowTheirTexture) {
  AddCamera();
  MeshRenderer& box = AddShape(PrimitiveMesh::Box, {0, 0, 0}, Color{1, 0, 0, 1});
  box.material.texture = "checker";  // light and darker grey squares, tinted by the colour
  // At twice the size the front face is at z = -1, 4 units from the camera. That gives the 138
  // pixels named below, so each of the eight squares is about 17 pixels wide.
  box.object().transform().SetLocalScale({2, 2, 2});
  Draw();
  // The face is about 138 pixels wide with eight squares a side: a row through the middle of a
  // square, off the middle of the face (where two rows of squares meet).
  int light = 0, dark = 0;
  // These 80 columns cross more than four squares, so both greys must turn up.
  for (int x = kW / 2 - 40; x < kW / 2 + 40; ++x) {
    const auto c = At(x, kH / 2 + 8);
    EXPECT_EQ(c[1], 0);  // the tint keeps green and blue out
    // The gap between the two ranges, 205 to 225, leaves blended pixels at the edges of squares
    // out of both counts.
    if (c[0] > 225) ++light;
    if (c[0] > 170 && c[0] < 205) ++dark;
  }
  EXPECT_GT(light, 10);
  EXPECT_GT(dark, 10);
}

TEST_F(RendererTest, NearerObjectsHideFartherOnes) {
  AddCamera();
  AddShape(PrimitiveMesh::Box, {0, 0, 3}, Color{0, 0, 1, 1});  // drawn first, farther
  // The sphere's front is at z = -0.5 and the box's at z = 2.5, so along the middle ray the sphere
  // is 3 units nearer.
  AddShape(PrimitiveMesh::Sphere, {0, 0, 0}, Color{0, 1, 0, 1});
  Draw();
  EXPECT_TRUE(Near(At(kW / 2, kH / 2), 0, 255, 0));
}

TEST_F(RendererTest, LightShadesFacesTurnedAwayDarker) {
  AddCamera();
  SceneObject& sun = Create("sun");
  sun.transform().SetLocalEulerAngles({0, 0, 0});  // shining along +Z, onto the faces seen
  sun.AddComponentWith<DirectionalLight>([](DirectionalLight& l) {
    l.ambient = Color{0.2f, 0.2f, 0.2f, 1};
    l.color = Color::White();
  });
  MeshRenderer& box = AddShape(PrimitiveMesh::Box, {0, 0, 0}, Color::White());
  // AddShape makes shapes unlit, and an unlit box would look the same under both directions of the
  // sun.
  box.material.unlit = false;
  Draw();
  const int lit = At(kW / 2, kH / 2)[0];
  // Just the sun turns between the two frames; box and camera stay put, so the change in
  // brightness comes from the light's direction.
  sun.transform().SetLocalEulerAngles({0, 180, 0});  // now from behind
  Draw();
  const int unlit = At(kW / 2, kH / 2)[0];
  EXPECT_GT(lit, 240);
  // With no direct light on the face, white times the 0.2 ambient is left: 0.2 * 255 = 51.
  EXPECT_NEAR(unlit, 51, 6);  // ambient only
}

TEST_F(RendererTest, IdenticalPrimitivesCostOneDrawCall) {
  AddCamera();
  // The divisions are on integers and give a grid of 20 columns by 15 rows: x runs from -4 to 3.6
  // and y from -2.8 to 2.8. At z = 10 the whole grid fits in the view, so all 300 instances can be
  // expected in the count.
  for (int i = 0; i < 300; ++i) AddShape(PrimitiveMesh::Box, {(i % 20 - 10) * 0.4f, (i / 20 - 7) * 0.4f, 10}, Color::White());
  Draw();
  EXPECT_EQ(renderer.lastFrame().sceneDrawCalls, 1);
  EXPECT_EQ(renderer.lastFrame().meshInstances, 300u);
  // The spheres may share one spot because the draw calls are what is counted: 300 objects of a
  // second mesh must add one call, not 300.
  for (int i = 0; i < 300; ++i) AddShape(PrimitiveMesh::Sphere, {0, 0, 20}, Color{1, 0, 0, 1});
  Draw();
  EXPECT_EQ(renderer.lastFrame().sceneDrawCalls, 2);
}

// The browser draws small meshes as copies placed on the CPU: the same picture as instances.
TEST_F(RendererTest, SmallMeshCopiesDrawTheSamePictureAsInstances) {
  AddCamera();
  SceneObject& sun = Create("sun");
  sun.transform().SetLocalEulerAngles({30, 40, 0});
  sun.AddComponentWith<DirectionalLight>([](DirectionalLight& l) {
    l.ambient = Color{0.2f, 0.2f, 0.2f, 1};
    l.color = Color::White();
  });
  for (int i = 0; i < 60; ++i) {
    const bool seeThrough = i % 5 == 0;
    MeshRenderer& box = AddShape(i % 7 == 0 ? PrimitiveMesh::Plane : PrimitiveMesh::Box,
                                 {(i % 6 - 2.5f) * 0.7f, (i / 6 - 4.5f) * 0.45f, 2.0f + (i % 3)},
                                 Color{0.2f + 0.01f * i, 0.8f - 0.01f * i, 0.5f, seeThrough ? 0.5f : 1.0f});
    box.material.unlit = false;
    box.transform().SetLocalEulerAngles({15.0f * i, 25.0f * i, 5.0f * i});
    box.transform().SetLocalScale({0.3f + 0.01f * i, 0.25f, i % 7 == 0 ? 0.03f : 0.4f});
  }
  AddShape(PrimitiveMesh::Sphere, {0, 0, 4}, Color{1, 0, 0, 1});  // stays instanced either way
  Draw();
  const std::vector<uint8_t> instanced = pixels;
  const int instancedDrawCalls = renderer.lastFrame().sceneDrawCalls;

  Renderer copies;
  RendererConfig config;
  config.smallMeshCopies = true;
  std::string error;
  ASSERT_TRUE(copies.Init(config, error)) << error;
  copies.DrawFrame(*engine, kW, kH);
  pixels = window.ReadBackBuffer(width, height);
  ASSERT_EQ(pixels.size(), instanced.size());
  int worst = 0;
  size_t differing = 0;
  for (size_t i = 0; i < pixels.size(); ++i) {
    const int d = std::abs(pixels[i] - instanced[i]);
    worst = std::max(worst, d);
    differing += d > 2 ? 1 : 0;
  }
  EXPECT_LE(differing, pixels.size() / 1000) << "worst channel difference " << worst;
  EXPECT_EQ(copies.lastFrame().sceneDrawCalls, instancedDrawCalls);
  EXPECT_EQ(copies.lastFrame().meshInstances, 61u);
}

TEST_F(RendererTest, ASignThatFadesNearTheCameraIsGoneBeforeItFillsTheView) {
  SceneObject& cam = AddCamera();
  SceneObject& sign = Create("sign");
  Canvas& canvas = sign.AddComponentWith<Canvas>([](Canvas& c) {
    c.worldSpace = true;
    c.worldUnitsPerUnit = 0.01f;
    c.fadeAboveScreenShare = 0.1f;
  });
  AddImage(sign.transform(), {0, 0}, {100, 100}, Color{0, 1, 0, 1});  // one world unit square
  // From 20 units the square takes 4% of a 60-degree view's height (shown), from 7 units 12%
  // (half faded over the sky), from 3 units 29% (gone); without the fade it shows at every
  // distance. The sky's red shows through as the green square fades.
  const struct {
    float distance;
    int lowRed, highRed;
  } cases[] = {{20, 0, 10}, {7, 40, 100}, {3, 135, 145}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    cam.transform().SetLocalPosition({0, 0, -c.distance});
    canvas.fadeAboveScreenShare = 0.1f;
    Draw();
    const int red = At(kW / 2, kH / 2)[0];
    EXPECT_GE(red, c.lowRed);
    EXPECT_LE(red, c.highRed);
    canvas.fadeAboveScreenShare = 0;
    Draw();
    EXPECT_TRUE(Near(At(kW / 2, kH / 2), 0, 255, 0));
  }
}

TEST_F(RendererTest, AWorldCanvasFacesTheCameraAndHidesBehindNearerMeshes) {
  SceneObject& cam = AddCamera();
  SceneObject& sign = Create("sign");
  sign.AddComponentWith<Canvas>([](Canvas& c) {
    c.worldSpace = true;
    c.worldUnitsPerUnit = 0.01f;  // the 100-unit image below is one world unit wide
  });
  AddImage(sign.transform(), {0, 0}, {100, 100}, Color{0, 1, 0, 1});
  // The width in pixels of the green square on the middle row.
  auto greenWidth = [this] {
    int n = 0;
    // Counting across the middle row measures the sign's apparent width. A sign that did not turn
    // would be seen edge-on from the side and give almost nothing.
    for (int x = 0; x < kW; ++x) n += Near(At(x, kH / 2), 0, 255, 0) ? 1 : 0;
    return n;
  };
  // One world unit at 5 units from a 60-degree camera on a 320-pixel-high view: about 55 pixels.
  struct View {
    const char* name;
    Vec3 position;
    Vec3 euler;
  };
  // The cameras all aim at the sign from 5 units away, so one expected width fits them all. For
  // the slanted view the distance is sqrt(3 * 3 + 4 * 4) = 5 and the pitch is atan(3 / 4) = 36.87
  // degrees.
  for (const View& v : {View{"from the front", {0, 0, -5}, {0, 0, 0}}, View{"from the side", {-5, 0, 0}, {0, 90, 0}},
                        View{"from above at a slant", {0, 3, -4}, {36.87f, 0, 0}}}) {
    SCOPED_TRACE(v.name);
    cam.transform().SetLocalPosition(v.position);
    cam.transform().SetLocalEulerAngles(v.euler);
    Draw();
    EXPECT_TRUE(Near(At(kW / 2, kH / 2), 0, 255, 0));
    EXPECT_NEAR(greenWidth(), 55, 4) << "the sign turns to face the camera";
    EXPECT_EQ(renderer.lastFrame().worldUiDrawCalls, 1);
    EXPECT_EQ(renderer.lastFrame().uiDrawCalls, 0) << "a world canvas is not drawn over the screen";
  }
  // The loop leaves the camera in its slanted pose, so it goes back to the front before the checks
  // on depth.
  cam.transform().SetLocalPosition({0, 0, -5});
  cam.transform().SetLocalEulerAngles({0, 0, 0});
  // The box's front is 2.5 units from the camera and about 111 pixels wide, enough to cover the
  // sign's 55.
  AddShape(PrimitiveMesh::Box, {0, 0, -2}, Color{1, 0, 0, 1});
  Draw();
  EXPECT_TRUE(Near(At(kW / 2, kH / 2), 255, 0, 0)) << "a nearer mesh hides the sign";
  cam.transform().SetLocalPosition({0, 0, 5});  // the sign is behind the camera now
  Draw();
  EXPECT_EQ(renderer.lastFrame().worldUiDrawCalls, 0);
  cam.transform().SetLocalPosition({0, 0, -50});
  // The camera is 50 units from the sign, past the fog's end at 40. The look is added this late so
  // that the earlier views are drawn without its fog.
  Create("look").AddComponentWith<WorldLook>([](WorldLook& l) { l.fogEnd = 40; });
  Draw();
  EXPECT_EQ(renderer.lastFrame().worldUiDrawCalls, 0) << "lost in the fog";
}

TEST_F(RendererTest, ParticlesAreSoftDotsFacingTheCameraOneDrawCallPerTexture) {
  SceneObject& cam = AddCamera();
  SceneObject& fx = Create("fx");
  fx.AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
    p.burstCount = 1;
    p.lifetime = 100;
    p.startSpeed = 0;
    p.gravity = Vec3::Zero();
    p.startSize = p.endSize = 1;  // about 55 pixels across from 5 units away
    p.startColor = p.endColor = Color{1, 0, 0, 1};
  });
  for (const Vec3 euler : {Vec3{0, 0, 0}, Vec3{0, 90, 0}}) {
    cam.transform().SetLocalPosition(euler.y == 0 ? Vec3{0, 0, -5} : Vec3{-5, 0, 0});
    cam.transform().SetLocalEulerAngles(euler);
    Draw();
    EXPECT_TRUE(Near(At(kW / 2 + 14, kH / 2), 255, 0, 0)) << "seen from any side";
    const auto core = At(kW / 2, kH / 2);
    EXPECT_EQ(core[0], 255);
    EXPECT_GT(core[1], 40) << "a light core";
    EXPECT_LT(core[1], 140);
    EXPECT_TRUE(Near(At(kW / 2 + 40, kH / 2), 140, 199, 242)) << "the plain sky outside the dot";
    const auto rim = At(kW / 2 + 26, kH / 2);
    EXPECT_GT(rim[0], 5);
    EXPECT_LT(rim[0], 230) << "the rim is soft";
    EXPECT_EQ(renderer.lastFrame().sceneDrawCalls, 1);
  }
  Create("spark").AddComponentWith<ParticleSystem>([](ParticleSystem& p) { p.texture = "circle"; });
  Create("more").AddComponentWith<ParticleSystem>([](ParticleSystem& p) { p.texture = "circle"; });
  Draw();
  EXPECT_EQ(renderer.lastFrame().sceneDrawCalls, 2);
}

TEST_F(RendererTest, ATexturedParticleIsCutRoundWhateverItsPicture) {
  AddCamera();
  Create("fx").AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
    p.burstCount = 1;
    p.lifetime = 100;
    p.startSpeed = 0;
    p.gravity = Vec3::Zero();
    p.startSize = p.endSize = 1;  // about 55 pixels across
    p.startColor = p.endColor = Color{1, 0, 0, 1};
    p.texture = "white";          // a square picture
  });
  Draw();
  EXPECT_TRUE(Near(At(kW / 2, kH / 2), 255, 0, 0)) << "the picture in the middle";
  EXPECT_TRUE(Near(At(kW / 2 + 24, kH / 2 + 24), 140, 199, 242)) << "the sky in the square's corner";
}

TEST_F(RendererTest, TheWorldLookPaintsSkyGroundFogAndShadows) {
  SceneObject& cam = AddCamera();
  cam.transform().SetLocalPosition({0, 3, -10});
  cam.transform().SetLocalEulerAngles({10, 0, 0});
  Create("look").AddComponentWith<WorldLook>([](WorldLook& l) {
    l.skyTop = Color{0, 0, 1, 1};
    l.skyHorizon = Color{1, 1, 1, 1};
    l.ground = l.groundDetail = Color{0, 0.5f, 0, 1};
    // The ground lies half a unit below the floor's top, which is at y = 0, so the floor stands
    // clear of it.
    l.groundHeight = -0.5f;
    l.fogStart = 40;
    l.fogEnd = 60;
    l.shadowStrength = 1;
  });
  // An unlit white floor with a shadow-casting object above its middle, a near red box and a
  // far one beyond the fog.
  MeshRenderer& floor = AddShape(PrimitiveMesh::Box, {0, -0.5f, 0}, Color::White());
  // The box keeps its centre at y = -0.5 and its height of 1, so its top is at y = 0 and reaches
  // 1.5 units to each side.
  floor.object().transform().SetLocalScale({3, 1, 3});
  SceneObject& caster = Create("caster");
  caster.transform().SetLocalPosition({0, 0, 0});
  caster.AddComponentWith<BlobShadow>([](BlobShadow& b) { b.radius = 1; });
  // At about 20 units from the camera this box is well short of the fog's start at 40, while the
  // next one, over 200 away, is far past its end at 60.
  AddShape(PrimitiveMesh::Box, {-6, 1, 10}, Color{1, 0, 0, 1});
  AddShape(PrimitiveMesh::Box, {6, 6, 200}, Color{1, 0, 0, 1}).object().transform().SetLocalScale({20, 20, 20});
  Draw();
  const auto top = At(kW / 2, kH - 2);
  EXPECT_GT(top[2], top[0] + 20) << "bluer at the top of the sky";
  const auto ground = At(5, 40);
  EXPECT_GT(ground[1], ground[0] + 40) << "green ground beside the floor";
  int farRed = 0, nearRed = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const auto c = At(x, y);
      // The strict red test ignores colours that fog has washed out. The near box at x = -6 falls
      // in the left half of the frame, and the far box is centred in the right half.
      if (c[0] > 200 && c[1] < 40 && c[2] < 40) (x > kW / 2 ? farRed : nearRed)++;
    }
  }
  EXPECT_GT(nearRed, 20) << "near objects keep their colour";
  EXPECT_EQ(farRed, 0) << "the fog hides the far box";
  // The floor's middle, under the caster, is darker than its edge.
  const Vec3 middle = Camera::Main()->WorldToScreenPoint({0, 0, 0});
  // A point at x = 1.3 is outside the shadow's radius of 1 and still on the floor, which ends at
  // 1.5, so both samples are of the same white surface.
  const Vec3 edge = Camera::Main()->WorldToScreenPoint({1.3f, 0, 0});
  const int shaded = At(static_cast<int>(middle.x), static_cast<int>(middle.y))[0];
  const int plain = At(static_cast<int>(edge.x), static_cast<int>(edge.y))[0];
  EXPECT_LT(shaded, plain - 100) << "the shadow darkens the floor under the caster";
  // The floor and both red boxes share a single call despite their different colours and scales,
  // because they use the same mesh.
  EXPECT_EQ(renderer.lastFrame().sceneDrawCalls, 4) << "sky, ground, one box batch, shadows";
}

// This test stands outside the fixture because the fixture's SetUp already starts a renderer with
// the default fonts.
TEST(RendererFonts, MissingFontIsOneErrorLineAndNoLabels) {
  std::string reason;
  if (!RenderWindow::DisplayAvailable(reason)) GTEST_SKIP() << "no display: " << reason;
  RenderWindow window;
  WindowConfig config;
  config.width = 64;
  config.height = 64;
  std::string error;
  ASSERT_TRUE(window.Open(config, error)) << error;
  Log::Quiet();
  // Earlier tests may have logged errors, so the log is emptied just before Init and the count
  // below covers this renderer alone.
  Log::Clear();
  Renderer renderer;
  RendererConfig rendererConfig;
  rendererConfig.fontFolder = "/no/such/fonts";
  // Init still reports success: a missing font costs the labels, not the whole renderer, and
  // textReady tells the two cases apart.
  EXPECT_TRUE(renderer.Init(rendererConfig, error)) << error;
  EXPECT_FALSE(renderer.textReady());
  size_t errors = 0;
  for (const LogLine& line : Log::Lines()) errors += line.level == LogLevel::Error ? 1 : 0;
  EXPECT_EQ(errors, 1u);
  // The line must name the full path, folder and file, so that whoever reads the log can see which
  // font was looked for.
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "/no/such/fonts/DejaVuSans.ttf"));
}

TEST_F(RendererTest, AModelViewShowsItsCameraInItsPlaceInTheUi) {
  // A green box far from the main camera, seen by a camera of its own.
  SceneObject& stage = Create("stage");
  stage.transform().SetLocalPosition({0, -100, 0});
  // Box and eye are children of the stage, so their local positions put them at y = -100 in the
  // world, with the eye 5 units in front of the box.
  SceneObject& box = Create("box", true, &stage.transform());
  box.transform().SetLocalScale({3, 3, 3});
  box.AddComponentWith<MeshRenderer>([](MeshRenderer& r) {
    r.material.color = Color{0, 1, 0, 1};
    r.material.unlit = true;
  });
  SceneObject& eye = Create("eye", true, &stage.transform());
  eye.transform().SetLocalPosition({0, 0, -5});
  // This camera carries no MainCamera tag; the model view is given it directly instead.
  Camera& camera = eye.AddComponent<Camera>();

  SceneObject& canvas = AddCanvas();
  AddImage(canvas.transform(), {0, 0}, {720, 1280}, Color{1, 0, 0, 1});
  // The image's own colour is fully clear, so what appears in its rectangle comes from the model
  // view added next.
  SceneObject& view = AddImage(canvas.transform(), {0, 0}, {400, 400}, Color{1, 1, 1, 0});
  view.AddComponentWith<ModelView>([&camera](ModelView& m) {
    m.camera = &camera;
    m.background = Color{0, 0, 1, 1};
  });
  // This image covers canvas x 460..660 and the view ends at 560, so the point checked at x 540
  // lies in the overlap and shows which of them is drawn last.
  AddImage(canvas.transform(), {200, 0}, {200, 200}, Color{1, 1, 1, 1});  // over the view's right edge
  Draw();
  EXPECT_TRUE(Near(AtCanvas(360, 640), 0, 255, 0)) << "the box in the middle of the view";
  // The view covers 160..560 x 440..840, so this point is near its lower left corner, past the
  // outline of the box.
  EXPECT_TRUE(Near(AtCanvas(200, 480), 0, 0, 255)) << "the view's background around it";
  EXPECT_TRUE(Near(AtCanvas(540, 640), 255, 255, 255)) << "the image drawn after the view covers it";
  EXPECT_TRUE(Near(AtCanvas(60, 100), 255, 0, 0)) << "the image drawn before it, outside the view";
}


}  // namespace
}  // namespace render
