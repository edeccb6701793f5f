// GridLayoutGroup: cells row by row from the upper left.
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"

// Places child elements in equal cells, redone on every late frame from the element's current
// rectangle. The column count is fixed or derived from the width, and turns a running index into a
// column and row. For example, a width of 720 without padding, cells of 100 and spacing of 10 give
// 730 / 110, so 6 columns.
int GridLayoutGroup::Columns(const Rect& area) const {
  if (constraintCount > 0) return constraintCount;
  const float inner = area.width - paddingLeft - paddingRight;
  const float step = cellSize.x + spacing.x;
  if (step <= 0) return 1;
  // n cells need n * cell + (n - 1) * spacing.
  return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)));
}

Vec2 GridLayoutGroup::CellOffset(int index, const Rect& area) const {
  const int columns = Columns(area);
  const int column = index % columns, row = index / columns;
  float left = paddingLeft;
  if (centerRows) {
    const float used = columns * cellSize.x + (columns - 1) * spacing.x;
    const float inner = area.width - paddingLeft - paddingRight;
    // A row wider than the element would give a negative shift; it starts at the left padding
    // instead.
    left += std::max(0.0f, (inner - used) * 0.5f);
  }
  return {left + column * (cellSize.x + spacing.x), -(paddingTop + row * (cellSize.y + spacing.y))};
}

void GridLayoutGroup::SetLayout() {
  const auto* own = GetComponent<RectTransform>();
  if (!own) return;
  const Rect area = own->WorldRect();
  int index = 0;
  for (Transform* child : transform().children()) {
    SceneObject& element = child->object();
    if (!element.activeSelf()) continue;
    auto* rect = element.GetComponent<RectTransform>();
    if (!rect) continue;
    // With both anchors on one point, sizeDelta is the whole size.
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    rect->sizeDelta = cellSize;
    // The index advances only for children that get a cell, so skipped ones leave no gap.
    rect->anchoredPosition = CellOffset(index++, area);
  }
}

void GridLayoutGroup::OnLateFrame() { SetLayout(); }
