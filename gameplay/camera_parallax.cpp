// CameraParallax: the tilt.
#include "gameplay/camera_parallax.h"

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/input/gyroscope.h"
#include "platform/math/math.h"

// Each frame turns the gyroscope's rate, scaled by the gain and the frame time, into a small
// change of angle. OnFrame adds it to the current local angles, clamps the sum and writes it back,
// so the transforms themselves hold the running tilt.
void CameraParallax::OnFirstFrame() { Gyroscope::SetEnabled(true); }

CameraParallax::InputData CameraParallax::GetInputData() const {
  const Vec3 r = Gyroscope::RotationRateUnbiased();
  const float dt = Time::Delta();
  return InputData{-(r.x * smoothSpeed * dt), -(r.y * smoothSpeed * dt)};
}

// Maps the upper half turn to negative angles: 358 becomes -2, which a range of -3 to 3 keeps.
// Unmapped, the clamp would throw it to 3.
float CameraParallax::FixAngle(float angle) { return angle > 180 ? angle - 360 : angle; }

Vec3 CameraParallax::FixEulerAngles(Vec3 euler) { return {FixAngle(euler.x), FixAngle(euler.y), FixAngle(euler.z)}; }

void CameraParallax::OnFrame() {
  const InputData d = GetInputData();
  // Without a parent the tilt about x still works.
  if (SceneObject* parent = m_CameraParent.Get()) {
    Transform& p = parent->transform();
    const Vec3 e = FixEulerAngles(p.localEulerAngles());
    p.SetLocalEulerAngles({e.x, math::Clamp(d.horizontal + e.y, m_YAngleMinMax.x, m_YAngleMinMax.y), e.z});
  }
  Transform& t = transform();
  const Vec3 e = FixEulerAngles(t.localEulerAngles());
  t.SetLocalEulerAngles({math::Clamp(d.vertical + e.x, m_XAngleMinMax.x, m_XAngleMinMax.y), e.y, e.z});
}
