// CameraParallax: tilts the camera by a few degrees as the device turns, from the gyroscope's
// rotation rate: the camera's parent turns about y, the camera itself about x, each within its
// range. The angles add the rate up and stay where they are while the device is held still.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vec.h"

class CameraParallax : public Component {
 public:
  struct InputData {
    float vertical = 0;
    float horizontal = 0;
  };

  Ref<SceneObject> m_CameraParent;   // takes the horizontal tilt
  float smoothSpeed = 5;             // gain from rotation rate to angle
  Vec2 m_XAngleMinMax{-3, 3};        // degrees, this object about x
  Vec2 m_YAngleMinMax{-3, 3};        // degrees, the parent about y

  void OnFirstFrame() override;
  void OnFrame() override;
  const char* KindName() const override { return "CameraParallax"; }

 private:
  InputData GetInputData() const;
  static float FixAngle(float angle);
  static Vec3 FixEulerAngles(Vec3 euler);
};
