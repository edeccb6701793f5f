// The texel density of world canvases: it follows the sign's size on the screen in powers of
// two, within a quarter and four texels per canvas unit.
#include "platform/render/world_canvas_renderer.h"

#include <gtest/gtest.h>

namespace render {
namespace {

TEST(WorldCanvasDensity, FollowsTheSizeOnScreenInPowersOfTwo) {
  SceneView perspective;
  perspective.tanHalfFov = 0.5f;
  SceneView orthographic;
  orthographic.orthographic = true;
  orthographic.orthographicHalfHeight = 5;
  struct Case {
    const char* name;
    const SceneView* view;
    float worldPerUnit, distance;
    int height;
    float density;
  };
  // Perspective: pixels per canvas unit = worldPerUnit * height / (2 * 0.5 * distance).
  const Case cases[] = {
      {"one pixel per unit", &perspective, 0.01f, 10, 1000, 1},
      {"1.3 rounds to 1", &perspective, 0.013f, 10, 1000, 1},
      {"1.6 rounds to 2", &perspective, 0.016f, 10, 1000, 2},
      {"near: capped at 4", &perspective, 0.01f, 0.1f, 1000, 4},
      {"far: at least a quarter", &perspective, 0.01f, 1000, 1000, 0.25f},
      {"orthographic ignores the distance", &orthographic, 0.04f, 999, 1000, 4},
      {"orthographic half", &orthographic, 0.005f, 1, 1000, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(WorldCanvasDensity(*c.view, c.worldPerUnit, c.distance, c.height), c.density) << c.name;
  }
}

}  // namespace
}  // namespace render
