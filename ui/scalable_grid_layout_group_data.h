// ScalableGridLayoutGroupData: how a ScalableGridLayoutGroup sizes its cells: the gaps as a share
// of its width, and which side of a cell follows the other.
#pragma once

#include <cstdint>

#include "platform/core/component.h"

enum class ScalableGridItemAspectRatio : int32_t {
  None = 0,                // cells fill the width and the height
  WidthControlHeight = 1,  // height = width * ratio
  HeightControlWidth = 2,  // width = height * ratio
};

class ScalableGridLayoutGroupData : public Component {
 public:
  float spacingPercent = 0;  // all the gaps of a row together, in percent of the width
  ScalableGridItemAspectRatio aspectRatio = ScalableGridItemAspectRatio::None;
  float ratio = 1;

  float SpacingPercent() const { return spacingPercent; }
  ScalableGridItemAspectRatio AspectRatio() const { return aspectRatio; }
  float Ratio() const { return ratio; }

  const char* KindName() const override { return "ScalableGridLayoutGroupData"; }
};
