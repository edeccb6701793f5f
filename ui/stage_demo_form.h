// StageDemoForm: a demo form that starts its progress bar from zero each time it is shown.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "ui/progress_bar.h"

class StageDemoForm : public Component {
 public:
  Ref<Quorix::UI::ProgressBar> ProgressBar;

  void OnEnabled() override { ShowInternal(); }  // shown: the form's object became active
  const char* KindName() const override { return "StageDemoForm"; }

 protected:
  void ShowInternal();
};
