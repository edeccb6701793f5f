// Camera: a perspective or orthographic view from its object's transform, looking along +Z.
// The main camera is the first enabled camera tagged "MainCamera".
#pragma once

#include "platform/core/component.h"
#include "platform/math/vec.h"

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;       // vertical, degrees (perspective)
  bool orthographic = false;
  float orthographicSize = 5.0f;   // half the vertical view height (orthographic)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  int depth = 0;                   // cameras with a higher depth draw later

  // Width / height of the view the camera draws to (Canvas::ViewRect).
  float aspect() const;

  // A screen point (pixels from the screen's lower-left corner, z = distance from the camera
  // along its forward axis) to a world point, through the view.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // A world point to screen pixels (z = distance along the camera's forward axis).
  Vec3 WorldToScreenPoint(Vec3 world) const;

  // The main camera of the running engine, or null.
  static Camera* Main();
};
