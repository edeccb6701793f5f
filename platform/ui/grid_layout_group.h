// GridLayoutGroup: places the active children of its element in a grid of equal cells, row by
// row from the upper-left corner, `constraintCount` cells per row (or as many as fit when the
// count is 0). Every child gets anchors and pivot at the upper left, the cell size and its cell's
// position; inactive children take no cell. Children that come or go are placed again in the
// same frame's late step, before anything is drawn; SetLayout places them at once.
#pragma once

#include "platform/core/component.h"
#include "platform/math/vec.h"

struct Rect;

class GridLayoutGroup : public Component {
 public:
  Vec2 cellSize{100, 100};  // canvas units
  Vec2 spacing{0, 0};       // between cells
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0;
  int constraintCount = 0;  // cells per row; 0: as many as fit in the width
  bool centerRows = true;   // a grid narrower than the element sits in its middle

  // Places every active child now.
  void SetLayout();
  // Cells per row for an element of this rectangle.
  int Columns(const Rect& area) const;
  // The upper-left corner of cell `index`, relative to the element's upper-left corner (y down
  // is negative), for an element of this rectangle.
  Vec2 CellOffset(int index, const Rect& area) const;

  void OnLateFrame() override;
  const char* KindName() const override { return "GridLayoutGroup"; }
};
