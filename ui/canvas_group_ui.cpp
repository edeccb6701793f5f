// The fading panel.
#include "ui/canvas_group_ui.h"

#include "platform/core/scene_object.h"
#include "util/coroutine_template.h"

// A fade request first stops the panel's running routines, then starts one from the group's
// current alpha; activation comes first in showing because an inactive panel starts no fade.
void CanvasGroupUI::Show() {
  object().SetActive(true);
  StopAllRoutines();
  Fade(1, false);
}

void CanvasGroupUI::Hide() {
  StopAllRoutines();
  // An inactive panel runs no fade; it simply stays hidden.
  if (!isActiveAndEnabled()) return;
  Fade(0, true);
}

void CanvasGroupUI::Fade(float to, bool deactivateAtEnd) {
  if (!isActiveAndEnabled()) return;
  PanelGroup* group = canvasGroup.Get();
  // Without a group the two ends are equal, but the routine still runs, so hiding still
  // deactivates the panel.
  const float from = group ? group->alpha : to;
  Ref<PanelGroup> target = canvasGroup;
  CoroutineTemplate::Callback onEnd;
  if (deactivateAtEnd) onEnd = [this] { object().SetActive(false); };
  CoroutineTemplate::LerpCoroutine(
      *this, fadeTime, from, to,
      [target](float alpha) {
        if (PanelGroup* g = target.Get()) g->alpha = alpha;
      },
      std::move(onEnd));
}
