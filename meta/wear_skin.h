// Dressing the character in the selected skin (the stored CurSkinId): what the shop and the
// skin progress reward ask for when the selection changes. The character's look listens here.
#pragma once

#include <cstdint>

#include "platform/core/event.h"

namespace WearSkin {

// Raised with the stored skin id by Apply().
Event<int32_t>& OnApply();
// Applies the stored skin to the character now.
void Apply();

}  // namespace WearSkin
