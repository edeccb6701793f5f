// CourseProgress: how far the runner has come towards the finish, shown on a progress bar. The
// route is the road's centre line from the runner's start to the finish; the progress is the
// distance along it to the route point nearest the runner, as a fraction of the route's
// length. It only ever grows, so a runner cutting the inside of a corner does not make it slip
// back.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/math/vec.h"
#include "ui/progress_bar.h"

class CourseProgress : public Component {
 public:
  std::vector<Vec3> route;               // the centre line, start to finish (world points, y ignored)
  Ref<SceneObject> runner;
  Ref<Quorix::UI::ProgressBar> bar;      // shows the progress; may be absent

  // 0 at the start, 1 at the finish.
  float progress() const { return progress_; }
  // The fraction of the route up to the point nearest `position`.
  float ProgressAt(Vec3 position) const;

  void OnFirstFrame() override;
  void OnFrame() override;
  const char* KindName() const override { return "CourseProgress"; }

 private:
  void Show();

  float progress_ = 0;
};
