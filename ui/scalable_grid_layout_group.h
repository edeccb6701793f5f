// ScalableGridLayoutGroup: a grid whose cells and gaps scale with its own width, so that a row
// of constraintCount cells always fills the width exactly: each frame it works out the gap g =
// W * S / 100 / C, the cell width W / C - g and a spacing of W * S / (C * 100 - 100), and the
// cell height from the height and the rows, or from the width by the data's ratio.
//
// Where those formulas would divide by zero the grid still shows something sensible: one column
// has no gap between cells in a row, so the rows are spaced by g; fewer children than columns
// count as one row; no constraint count counts as one column. No infinite or NaN size reaches
// the layout.
#pragma once

#include "platform/core/object.h"
#include "platform/math/vec.h"
#include "platform/ui/grid_layout_group.h"
#include "ui/scalable_grid_layout_group_data.h"

class ScalableGridLayoutGroup : public GridLayoutGroup {
 public:
  Ref<ScalableGridLayoutGroupData> data;  // found on the grid's own object at creation

  struct Layout {
    Vec2 cellSize;
    float spacing = 0;  // the same in x and y
    bool valid = true;  // false for an aspect ratio outside the three known ones
  };
  // The layout for a grid of this size, columns and children, with the data's three settings.
  static Layout Compute(float width, float height, int columns, int children, float spacingPercent,
                        ScalableGridItemAspectRatio aspectRatio, float ratio);

  void OnCreated() override;
  void OnFrame() override;
  const char* KindName() const override { return "ScalableGridLayoutGroup"; }

 private:
  bool reportedBadRatio_ = false;
};
