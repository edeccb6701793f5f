// The shop screen's grid: a row of cells fills the grid's width exactly, the cells keep the
// card's shape.
#include <gtest/gtest.h>

#include "tests/content/main_scene_fixture.h"
#include "ui/scalable_grid_layout_group.h"

namespace {

class ShopScreenTest : public MainSceneFixture {};

TEST_F(ShopScreenTest, ARowOfCellsFillsTheGridsWidth) {
  Start();
  Tap("ShopButton");
  StepSeconds(0.5);
  SceneObject* grid = Find("Grid");
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(grid->GetComponent<ScalableGridLayoutGroup>(), nullptr);
  const Rect area = grid->GetComponent<RectTransform>()->WorldRect();
  const auto& cells = grid->transform().children();
  ASSERT_GE(cells.size(), 3u);
  const Rect first = cells[0]->object().GetComponent<RectTransform>()->WorldRect();
  const Rect third = cells[2]->object().GetComponent<RectTransform>()->WorldRect();
  EXPECT_NEAR(first.x, area.x, 0.01f);
  EXPECT_NEAR(third.x + third.width, area.x + area.width, 0.01f);
  EXPECT_NEAR(first.height / first.width, 200.0f / 190.0f, 1e-3f);
}

}  // namespace
