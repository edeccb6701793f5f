// StageDemoForm: reset on show.
#include "ui/stage_demo_form.h"

void StageDemoForm::ShowInternal() {
  if (Quorix::UI::ProgressBar* bar = ProgressBar.Get()) bar->SetProgress(0.0f);
}
