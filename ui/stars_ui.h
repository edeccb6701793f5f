// StarsUI: a row of stars, the first `count` of them lit.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"

namespace Quorix::UI {

class StarsUI : public Component {
 public:
  std::vector<Ref<Image>> stars;
  std::string starIcon;
  std::string starBackgroundIcon;

  void SetCount(int count);
  const char* KindName() const override { return "StarsUI"; }
};

}  // namespace Quorix::UI
