// ScalableGridLayoutGroup: the per-frame cell size and spacing.
#include "ui/scalable_grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/ui/rect_transform.h"

namespace {

// Sizes the grid's cells and gaps anew each frame from its own rectangle, its child count and the
// settings of its data component. OnFrame gathers these inputs, Compute does the arithmetic
// without touching the component, and OnFrame stores the result only when it is valid. Sizes pass
// through Finite, which turns negative, infinite and NaN values into 0.
float Finite(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }

}  // namespace

ScalableGridLayoutGroup::Layout ScalableGridLayoutGroup::Compute(float width, float height, int columns, int children,
                                                                 float spacingPercent,
                                                                 ScalableGridItemAspectRatio aspectRatio, float ratio) {
  const float W = width, H = height, S = spacingPercent;
  const int C = std::max(columns, 1);
  // With 2 children in 3 columns the division gives 0; raising it to 1 keeps the height formula
  // from dividing by zero.
  const int R = std::max(children / C, 1);
  const float g = W * S / 100 / static_cast<float>(C);
  float w = (W - g * static_cast<float>(C)) / static_cast<float>(C);
  float h = (H - g * static_cast<float>(R)) / static_cast<float>(R);
  Layout layout;
  switch (aspectRatio) {
    case ScalableGridItemAspectRatio::None: break;
    case ScalableGridItemAspectRatio::WidthControlHeight: h = w * ratio; break;
    case ScalableGridItemAspectRatio::HeightControlWidth: w = h * ratio; break;
    default: layout.valid = false; break;
  }
  layout.cellSize = {Finite(w), Finite(h)};
  // W = 300, S = 10, C = 3: g is 10, cells are 90 wide and the spacing is 3000 / 200 = 15, so 3 *
  // 90 + 2 * 15 fills the 300.
  layout.spacing = Finite(C > 1 ? W * S / (static_cast<float>(C) * 100 - 100) : g);
  return layout;
}

void ScalableGridLayoutGroup::OnCreated() { data = GetComponent<ScalableGridLayoutGroupData>(); }

void ScalableGridLayoutGroup::OnFrame() {
  if (!data) data = GetComponent<ScalableGridLayoutGroupData>();
  const ScalableGridLayoutGroupData* d = data.Get();
  const auto* own = GetComponent<RectTransform>();
  if (!d || !own) return;
  const Rect area = own->WorldRect();
  const int children = static_cast<int>(transform().children().size());
  const Layout layout = Compute(area.width, area.height, constraintCount, children, d->SpacingPercent(), d->AspectRatio(), d->Ratio());
  if (!layout.valid) {
    // The flag is never cleared, so a bad setting is logged once and not every frame.
    if (!reportedBadRatio_) Log::Error("unknown aspect ratio in the grid data; the cells keep their size", Describe());
    reportedBadRatio_ = true;
    return;
  }
  cellSize = layout.cellSize;
  spacing = {layout.spacing, layout.spacing};
}
