// Camera: projection and the conversions between screen and world.
#include "platform/camera/camera.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"

float Camera::aspect() const {
  // A view without height counts as square, which avoids dividing by zero.
  const Rect view = Canvas::ViewRect();
  return view.height > 0 ? view.width / view.height : 1.0f;
}

// `screen.z` is the distance in front of the camera. In an 800 wide view starting at 0, x = 600
// gives nx = 0.5.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Rect view = Canvas::ViewRect();
  // Normalised device coordinates of the view, -1..1.
  const float nx = view.width > 0 ? (screen.x - view.x) / view.width * 2.0f - 1.0f : 0.0f;
  const float ny = view.height > 0 ? (screen.y - view.y) / view.height * 2.0f - 1.0f : 0.0f;
  float halfHeight, halfWidth;
  if (orthographic) {
    halfHeight = orthographicSize;
  } else {
    // Half the visible height grows with distance: a 60 degree field of view at z = 10 gives about
    // 5.77. At z = 0 every point falls on the camera's position.
    halfHeight = std::tan(fieldOfView * 0.5f * math::kDegToRad) * screen.z;
  }
  halfWidth = halfHeight * aspect();
  const Vec3 local{nx * halfWidth, ny * halfHeight, screen.z};
  const Transform& t = object().transform();
  return t.position() + t.rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Transform& t = object().transform();
  // Undoes ScreenToWorldPoint's last step: first the position, then the rotation.
  const Vec3 local = Quat::Inverse(t.rotation()) * (world - t.position());
  const Rect view = Canvas::ViewRect();
  float halfHeight;
  if (orthographic) {
    halfHeight = orthographicSize;
  } else {
    // Behind the camera z is negative, which mirrors x and y; callers can tell by the sign of the
    // returned z.
    halfHeight = std::tan(fieldOfView * 0.5f * math::kDegToRad) * local.z;
  }
  const float halfWidth = halfHeight * aspect();
  // A perspective point level with the camera has no projection, so x and y are 0 instead of a
  // division by zero.
  if (halfHeight == 0 || halfWidth == 0) return {0, 0, local.z};
  const float nx = local.x / halfWidth, ny = local.y / halfHeight;
  return {view.x + (nx + 1.0f) * 0.5f * view.width, view.y + (ny + 1.0f) * 0.5f * view.height, local.z};
}

Camera* Camera::Main() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  // Walked in place rather than through a list of tagged objects: the renderer asks every frame.
  Camera* found = nullptr;
  engine->ForEachScene([&found](const Scene& scene) {
    // Returning only ends this scene's visit, so later scenes are skipped here and the first match
    // stands.
    if (found) return;
    for (const auto& o : scene.objects()) {
      if (!o->activeInHierarchy() || !o->CompareTag("MainCamera")) continue;
      // A tagged object whose camera is missing or disabled does not end the search.
      if (auto* c = o->GetComponent<Camera>(); c && c->isActiveAndEnabled()) {
        found = c;
        return;
      }
    }
  });
  return found;
}
