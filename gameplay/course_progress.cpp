// CourseProgress: the runner's place along the route.
#include "gameplay/course_progress.h"

#include <limits>

#include "platform/math/math.h"

namespace {
// Projects the runner, seen from above, onto the nearest segment of the route and passes the
// distance up to that point, as a fraction, to the bar when it has grown.
Vec3 Flat(Vec3 v) { return Vec3{v.x, 0, v.z}; }
}  // namespace

float CourseProgress::ProgressAt(Vec3 position) const {
  if (route.size() < 2) return 0;
  const Vec3 p = Flat(position);
  float total = 0, along = 0, nearest = std::numeric_limits<float>::max();
  for (size_t i = 0; i + 1 < route.size(); ++i) {
    const Vec3 a = Flat(route[i]), b = Flat(route[i + 1]);
    const Vec3 ab = b - a;
    const float length = ab.Length();
    // Clamping keeps the point within the segment; two equal route points give length 0, which
    // must not be divided by.
    const float t = length > 0 ? math::Clamp01(Vec3::Dot(p - a, ab) / (length * length)) : 0;
    const float d = Vec3::Distance(p, a + ab * t);
    if (d < nearest) {
      nearest = d;
      along = total + t * length;
    }
    total += length;
  }
  // With segments of 10 and 30 and the nearest point halfway along the second, (10 + 15) / 40 =
  // 0.625.
  return total > 0 ? along / total : 0;
}

void CourseProgress::OnFirstFrame() { Show(); }

void CourseProgress::OnFrame() {
  const SceneObject* r = runner.Get();
  if (!r) return;
  const float now = ProgressAt(r->transform().position());
  if (now <= progress_) return;
  progress_ = now;
  Show();
}

void CourseProgress::Show() {
  if (Quorix::UI::ProgressBar* b = bar.Get()) b->SetProgress(progress_);
}
