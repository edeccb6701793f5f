// StageProgress: a row of stage markers, each inactive, in progress or done.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"

class StageProgress : public Component {
 public:
  struct Stage {
    Ref<Image> image;
    std::string inactiveSprite;
    std::string inProgressSprite;
    std::string doneSprite;
  };
  std::vector<Stage> stages;

  // Every stage inactive, the first in progress.
  void Reset();
  // Stage `stage` (counted from 1) done, the one after it in progress; a number outside
  // 1..stages changes nothing.
  void EndStage(int stage);

  void OnCreated() override { InitInternal(); }
  const char* KindName() const override { return "StageProgress"; }

 protected:
  void InitInternal() { Reset(); }
};
