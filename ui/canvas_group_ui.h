// CanvasGroupUI: the fading panel that the game's full-screen panels derive from. Show
// activates the panel and fades its group in from the alpha it has now; Hide fades it out from
// the alpha it has now and deactivates the panel at the end. Each stops every routine on the
// panel first, so a Show during a fade-out turns back where it is and the pending deactivation
// is dropped with the stopped fade. Derived panels run the base operation as their first step.
#pragma once

#include "game/game_panels.h"
#include "platform/core/object.h"
#include "platform/ui/panel_group.h"

class CanvasGroupUI : public GamePanel {
 public:
  float fadeTime = 0.2f;         // seconds of a fade in or out
  Ref<PanelGroup> canvasGroup;   // the group whose alpha fades

  void Show() override;
  void Hide() override;

  const char* KindName() const override { return "CanvasGroupUI"; }

 private:
  void Fade(float to, bool deactivateAtEnd);
};
