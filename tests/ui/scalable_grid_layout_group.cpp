// ScalableGridLayoutGroup: cells and gaps from the grid's width; sensible cells where the
// formulas would divide by zero.
#include "ui/scalable_grid_layout_group.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace {

// Checks the grid's layout calculation on its own with a table of sizes, then runs the same 800 by
// 400 grid through the engine. This type bundles the spacing percentage, aspect mode and ratio
// that a table row hands to Compute. The second test reads the cells' world rectangles, so it also
// covers how the computed sizes and gaps are applied to the children.
struct Data {
  Data(float percent, ScalableGridItemAspectRatio aspect, float ratio = 1) : percent(percent), aspect(aspect), ratio(ratio) {}
  float percent;
  ScalableGridItemAspectRatio aspect;
  float ratio;
};

TEST(ScalableGridLayoutGroupLayoutTest, FormulasAndTheGuardedCases) {
  using A = ScalableGridItemAspectRatio;
  // In the first row a column's share is 800 / 5 = 160 and 10 % of it, 16, is taken off, leaving
  // 144. The five pieces of 16 make 80, spread over four gaps of 20. The ratio then replaces one
  // side: 144 * 1.5 = 216 high, or 184 * 0.5 = 92 wide.
  struct Case {
    const char* name;
    float width, height;
    int columns, children;
    Data data;
    float cellW, cellH, spacing;
  };
  // The later rows are the guarded cases. One column has no gaps to divide by, so the spacing is
  // the 30 taken off. No children count as one row, 400 - 16 = 384, and a constraint count of 0
  // acts as one column.
  const Case cases[] = {
      // 5 * 144 + 4 * 20 = 800; two rows of 10 children share the height 400 less 2 gaps of 16.
      {"800 / 5 / 10 %", 800, 400, 5, 10, Data(10, A::None), 144, 184, 20},
      {"width controls height", 800, 400, 5, 10, Data(10, A::WidthControlHeight, 1.5f), 144, 216, 20},
      {"height controls width", 800, 400, 5, 10, Data(10, A::HeightControlWidth, 0.5f), 92, 184, 20},
      {"one column", 300, 600, 1, 3, Data(10, A::None), 270, 170, 30},
      {"fewer children than columns", 800, 400, 5, 3, Data(10, A::None), 144, 384, 20},
      {"no children", 800, 400, 5, 0, Data(10, A::HeightControlWidth), 384, 384, 20},
      {"no constraint count", 500, 200, 0, 2, Data(0, A::None), 500, 100, 0},
      {"no width", 0, 0, 4, 8, Data(10, A::None), 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto layout = ScalableGridLayoutGroup::Compute(c.width, c.height, c.columns, c.children, c.data.percent,
                                                         c.data.aspect, c.data.ratio);
    EXPECT_TRUE(layout.valid);
    EXPECT_NEAR(layout.cellSize.x, c.cellW, 1e-3f);
    EXPECT_NEAR(layout.cellSize.y, c.cellH, 1e-3f);
    EXPECT_NEAR(layout.spacing, c.spacing, 1e-3f);
    EXPECT_TRUE(std::isfinite(layout.cellSize.x) && std::isfinite(layout.cellSize.y) && std::isfinite(layout.spacing));
  }
  // A value outside the enum is reported as invalid rather than laid out in some default way.
  const auto bad = ScalableGridLayoutGroup::Compute(800, 400, 5, 10, 10, static_cast<A>(7), 1);
  EXPECT_FALSE(bad.valid);
}

class ScalableGridLayoutGroupTest : public EngineFixture {};

TEST_F(ScalableGridLayoutGroupTest, PlacesTheChildrenSoARowFillsTheWidth) {
  // At the reference resolution the 800 by 400 grid keeps its size in world units, so the numbers
  // of the table apply.
  Canvas::SetScreenSize(Canvas::kReferenceResolution);
  SceneObject& canvas = Create("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& grid = Create("Grid", true, &canvas.transform());
  grid.AddComponentWith<RectTransform>([](RectTransform& r) { r.sizeDelta = {800, 400}; });
  grid.AddComponentWith<ScalableGridLayoutGroupData>([](ScalableGridLayoutGroupData& d) { d.spacingPercent = 10; });
  ScalableGridLayoutGroup& layout =
      grid.AddComponentWith<ScalableGridLayoutGroup>([](ScalableGridLayoutGroup& g) { g.constraintCount = 5; });
  std::vector<RectTransform*> cells;
  // The cells get no size or position of their own; what is measured below comes from the layout.
  for (int i = 0; i < 10; ++i) cells.push_back(&Create("Cell", true, &grid.transform()).AddComponent<RectTransform>());
  Step();
  // Nothing assigned the data: the layout found the component on its own object.
  EXPECT_EQ(layout.data.Get(), grid.GetComponent<ScalableGridLayoutGroupData>());
  const Rect area = grid.GetComponent<RectTransform>()->WorldRect();
  // With five columns, index 4 ends the first row and index 5 begins the second.
  const Rect first = cells[0]->WorldRect(), fifth = cells[4]->WorldRect(), sixth = cells[5]->WorldRect();
  EXPECT_NEAR(first.x, area.x, 1e-3f);
  EXPECT_NEAR(fifth.x + fifth.width, area.x + area.width, 1e-3f);
  EXPECT_NEAR(first.width, 144, 1e-3f);
  // y grows upwards, so the gap runs from the top of the second row to the bottom of the first.
  EXPECT_NEAR(first.y - (sixth.y + sixth.height), 20, 1e-3f) << "rows spaced like columns";
}

}  // namespace
