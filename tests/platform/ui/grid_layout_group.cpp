// GridLayoutGroup: where the cells go.
#include "platform/ui/grid_layout_group.h"

#include <gtest/gtest.h>

#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace {

// Lays out a small grid and compares the world rectangles of its children with positions worked
// out by hand. MakeGrid builds the grid and its cells, a test then changes settings or children,
// and the layout runs either through SetLayout or by stepping a frame. RectOf reads the result.
// Rectangles are measured from the lower-left corner with y upwards, while the rows fill from the
// top down.
class GridLayoutGroupTest : public EngineFixture {
 protected:
  // A 400 x 300 element at the canvas's lower-left corner with `children` cells.
  GridLayoutGroup& MakeGrid(int children) {
    SceneObject& grid = Create("Grid");
    grid.AddComponentWith<RectTransform>([](RectTransform& r) {
      // Anchors and pivot at zero make the grid cover x 0 to 400 and y 0 to 300, so the expected
      // numbers need no offset.
      r.anchorMin = r.anchorMax = r.pivot = {0, 0};
      r.sizeDelta = {400, 300};
    });
    auto& layout = grid.AddComponentWith<GridLayoutGroup>([](GridLayoutGroup& g) {
      g.cellSize = {100, 50};
      g.spacing = {10, 20};
      g.paddingLeft = 5;
      g.paddingTop = 7;
      g.centerRows = false;
    });
    for (int i = 0; i < children; ++i) {
      Create("Cell " + std::to_string(i), true, &grid.transform()).AddComponent<RectTransform>();
    }
    return layout;
  }
  // Counts inactive children too, so the index is the place among the children, not the cell.
  static Rect RectOf(const GridLayoutGroup& grid, int child) {
    return grid.transform().GetChild(static_cast<size_t>(child))->object().GetComponent<RectTransform>()->WorldRect();
  }
};

TEST_F(GridLayoutGroupTest, FillsRowsFromTheUpperLeftAsManyAsFit) {
  GridLayoutGroup& grid = MakeGrid(5);
  grid.SetLayout();
  // (400 - 5 + 10) / 110 -> 3 per row.
  struct Case {
    // Columns are 100 + 10 apart: 5, 115, 225. The first row's top is 300 - 7 = 293, the next one
    // 50 + 20 lower at 223.
    int child;
    float x, top;
  } cases[] = {{0, 5, 293}, {1, 115, 293}, {2, 225, 293}, {3, 5, 223}, {4, 115, 223}};
  for (const Case& c : cases) {
    const Rect r = RectOf(grid, c.child);
    EXPECT_FLOAT_EQ(r.x, c.x) << c.child;
    EXPECT_FLOAT_EQ(r.y + r.height, c.top) << c.child;
    EXPECT_FLOAT_EQ(r.width, 100) << c.child;
    EXPECT_FLOAT_EQ(r.height, 50) << c.child;
  }
}

TEST_F(GridLayoutGroupTest, FixedColumnCountAndCentredRows) {
  GridLayoutGroup& grid = MakeGrid(3);
  grid.constraintCount = 2;
  grid.centerRows = true;
  grid.SetLayout();
  // Two cells use 210 of the 395 inner units: 92.5 on each side.
  EXPECT_FLOAT_EQ(RectOf(grid, 0).x, 5 + 92.5f);
  EXPECT_FLOAT_EQ(RectOf(grid, 1).x, 5 + 92.5f + 110);
  // The lone cell of the last row lines up with the first column; centred by itself it would start
  // at 5 + (395 - 100) / 2 = 152.5.
  EXPECT_FLOAT_EQ(RectOf(grid, 2).x, 5 + 92.5f);
  EXPECT_FLOAT_EQ(RectOf(grid, 2).y + RectOf(grid, 2).height, 300 - 7 - 70);
}

TEST_F(GridLayoutGroupTest, InactiveChildrenTakeNoCellAndLateCellsArePlacedTheSameFrame) {
  GridLayoutGroup& grid = MakeGrid(3);
  grid.transform().GetChild(0)->object().SetActive(false);
  // No SetLayout call here: the frame itself has to place the cells.
  Step();
  EXPECT_FLOAT_EQ(RectOf(grid, 1).x, 5);
  EXPECT_FLOAT_EQ(RectOf(grid, 2).x, 115);

  SceneObject& late = Create("Late", true, &grid.transform());
  late.AddComponent<RectTransform>();
  Step();
  EXPECT_FLOAT_EQ(late.GetComponent<RectTransform>()->WorldRect().x, 225);
}

}  // namespace
