// LevelUI: the level label. It shows the level number counted from 1 at every level start, and
// offers the restart operation to an authored control.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text_label.h"

namespace Quorix::UI {

class LevelUI : public Component {
 public:
  Ref<TextLabel> levelText;             // shows the level
  std::string levelFormat = "Level {0}";  // {0}: the level number plus one

  // Starts the same level again.
  void Restart();

  void OnCreated() override;
  void OnDestroyed() override;
  const char* KindName() const override { return "LevelUI"; }

 private:
  void Init();
  void SetLevel(int32_t levelNumber);
};

}  // namespace Quorix::UI
