// The black cover over the whole view while a level loads, with the loading text on it (the
// text's object is authored inactive: nothing in the game switches it on).
#include "content/overlay_screens.h"
#include "content/ui_parts.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "ui/loading_screen.h"

using namespace ui_parts;

Image& AddBlackCover(SceneObject& overlay) {
  SceneObject& cover = Filling(overlay, "BlackCover");
  Image& black = Picture(cover, "", Color{0, 0, 0, 1});
  SceneObject& loading = Element(cover, "Loading", kCentre, {0, 0}, {400, 80}, false);
  TextLabel& text = Label(loading, "Loading", 48, Color::White());
  loading.AddComponentWith<LoadingScreen>([&text](LoadingScreen& l) { l.loadingTMP = &text; });
  return black;
}
