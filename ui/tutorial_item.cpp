// TutorialItem: showing the hint.
#include "ui/tutorial_item.h"

#include "util/extensions.h"

namespace Quorix::UI {

void TutorialItem::Play() { Extensions::SetActive(object()); }

}  // namespace Quorix::UI
