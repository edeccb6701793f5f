// Tutorial: the level's hint panel, a fading panel that the runner fades out when the run starts.
#pragma once

#include "ui/canvas_group_ui.h"

namespace Quorix::UI {

class Tutorial : public CanvasGroupUI {
 public:
  const char* KindName() const override { return "Tutorial"; }
};

}  // namespace Quorix::UI
