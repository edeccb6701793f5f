// The loading text.
#include "ui/loading_screen.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"

// Each frame the elapsed time is turned into a dot count that wraps every four steps.
std::string LoadingScreen::TextAt(double seconds) const {
  const double steps = std::fmod(seconds * dotsSpeed, 4.0);
  // At speed 1, 6.5 seconds leaves 2.5, so two dots; negative or non-finite results give none.
  const int dots = std::isfinite(steps) && steps > 0 ? static_cast<int>(std::floor(steps)) : 0;
  return loadingText + std::string(static_cast<size_t>(dots), '.');
}

void LoadingScreen::OnFrame() {
  if (!object().activeSelf()) return;
  if (TextLabel* label = loadingTMP.Get()) label->text = TextAt(Time::SinceStart());
}
