// Icon images: the white, alpha-covered pictures of the interface's icons, drawn from shapes
// (a speaker with sound waves or a cross, a phone with shake marks or a slash, a gear, a
// pointing hand). Tinted by the image colour when drawn, like the other built-in sprites.
#pragma once

#include <string_view>

#include "platform/render/procedural_images.h"

namespace render {

// Names: "icon_sound_on", "icon_sound_off", "icon_vibration_on", "icon_vibration_off",
// "icon_settings", "hand". An empty image (width 0) for any other name.
RgbaImage IconImage(std::string_view name);

}  // namespace render
