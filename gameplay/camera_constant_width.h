// CameraConstantWidth: keeps the width of the design resolution in view on every screen shape.
// A perspective camera keeps the horizontal field of view that its authored vertical one gives
// at the design aspect; an orthographic one scales its size by design aspect / screen aspect.
// `m_WidthOrHeight` blends towards keeping the authored height instead (1).
#pragma once

#include "platform/camera/camera.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vec.h"

class CameraConstantWidth : public Component {
 public:
  Vec2 m_DefaultResolution{720, 1280};  // design resolution, pixels
  float m_WidthOrHeight = 0;            // 0 keeps the width, 1 the authored height
  Ref<Camera> m_Camera;                 // the camera on this object
  float m_InitialSize = 0;              // its authored orthographic size
  float m_TargetAspect = 0;             // design width / height
  float m_InitialFov = 0;               // its authored vertical field of view, degrees
  float m_HorizontalFov = 120;          // the design's horizontal field of view, degrees

  // The vertical field of view that shows `hFovInDeg` across at `aspectRatio` (width / height).
  static float CalcVerticalFov(float hFovInDeg, float aspectRatio);

  void OnFirstFrame() override;
  void OnFrame() override;
  const char* KindName() const override { return "CameraConstantWidth"; }
};
