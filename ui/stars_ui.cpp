// StarsUI: lit and unlit stars.
#include "ui/stars_ui.h"

namespace Quorix::UI {

void StarsUI::SetCount(int count) {
  for (size_t i = 0; i < stars.size(); ++i) {
    if (Image* star = stars[i].Get()) star->sprite = static_cast<int>(i) < count ? starIcon : starBackgroundIcon;
  }
}

}  // namespace Quorix::UI
