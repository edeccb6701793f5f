// CameraConstantWidth: the field of view for the screen's shape.
#include "gameplay/camera_constant_width.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/math/math.h"

// The first frame records the authored view and derives the horizontal angle to keep; each later
// frame recomputes the camera's view from those records, never from its own last result, so
// nothing drifts. The conversion scales the tangent of the half angle, not the angle itself.
float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
  const float hFovInRads = hFovInDeg * math::kPi / 180;
  return 2 * std::atan(std::tan(hFovInRads / 2) / aspectRatio) * 180 / math::kPi;
}

void CameraConstantWidth::OnFirstFrame() {
  m_Camera = GetComponent<Camera>();
  if (!m_Camera) {
    Log::Warning("no camera on this object", Describe());
    return;
  }
  m_InitialSize = m_Camera->orthographicSize;
  m_TargetAspect = m_DefaultResolution.y > 0 ? m_DefaultResolution.x / m_DefaultResolution.y : 1.0f;
  m_InitialFov = m_Camera->fieldOfView;
  // The inverted aspect turns the conversion round, from vertical to horizontal: at 720 by 1280,
  // 60 degrees vertical gives about 36 horizontal.
  m_HorizontalFov = CalcVerticalFov(m_InitialFov, 1 / m_TargetAspect);
}

void CameraConstantWidth::OnFrame() {
  Camera* camera = m_Camera.Get();
  if (!camera) return;
  const float a = camera->aspect();
  if (!(a > 0)) return;  // no screen yet
  const float w = math::Clamp01(m_WidthOrHeight);
  if (camera->orthographic) {
    // With size 5, design aspect 0.5625 and screen aspect 0.45 this is 6.25; a blend of 0.5 then
    // gives 5.625.
    const float keepWidth = m_InitialSize * (m_TargetAspect / a);
    camera->orthographicSize = keepWidth + (m_InitialSize - keepWidth) * w;
  } else {
    const float keepWidth = CalcVerticalFov(m_HorizontalFov, a);
    camera->fieldOfView = keepWidth + (m_InitialFov - keepWidth) * w;
  }
}
