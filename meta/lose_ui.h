// LoseUI: the lose panel. Its restart control closes it, starts the same level again and then
// reports the failure of the level that was lost, in that order.
#pragma once

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "ui/canvas_group_ui.h"

class LoseUI : public CanvasGroupUI {
 public:
  Ref<Button> button;  // the restart control: interactable while the panel shows

  void Show() override;
  void Hide() override;

  const char* KindName() const override { return "LoseUI"; }

 private:
  bool shown_ = false;  // a second Hide would restart and report the failure twice
};
