// Reward images: the coloured pictures of the reward screens and the shop, drawn from shapes: a
// gold coin, a padlock, light rays, a video badge, a selection frame, a restart arrow, a blank
// head for a skin not yet known and one portrait per skin
// (the face with its hair colour over the outfit's accent colour).
#pragma once

#include <string_view>

#include "platform/render/procedural_images.h"

namespace render {

// Names: "coin", "lock", "rays", "video", "frame", "restart", "silhouette" (a skin not yet
// known), "skin_blonde", "skin_red", "skin_dark". An
// empty image (width 0) for any other name.
RgbaImage RewardImage(std::string_view name);

}  // namespace render
