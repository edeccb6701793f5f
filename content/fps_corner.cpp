// The frame-rate counter in the lower-right corner, over every other canvas (--fps).
#include "content/main_scene.h"
#include "platform/core/core.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "util/fps_counter.h"

// Anchor and pivot are both the lower-right corner, so the offset of -12, 12 moves the label
// inwards by that margin at any canvas size. The text is made before the counter, which keeps a
// pointer to it; both live on the same object.
void AddFpsCounter(Scene& scene) {
  scene.engine().Build([&] {
    SceneObject& root = scene.CreateObject("FPSCanvas");
    root.AddComponentWith<Canvas>([](Canvas& c) { c.sortOrder = 200; });
    SceneObject& label = scene.CreateObject("FPSCounter", &root.transform());
    label.AddComponentWith<RectTransform>([](RectTransform& r) {
      r.anchorMin = r.anchorMax = {1, 0};
      r.pivot = {1, 0};
      r.anchoredPosition = {-12, 12};
      r.sizeDelta = {140, 48};
    });
    TextLabel& text = label.AddComponentWith<TextLabel>([](TextLabel& t) {
      t.fontSize = 32;
      t.align = TextAlign::Right;
      t.color = Color::Yellow();
    });
    label.AddComponentWith<FPSCounter>([&](FPSCounter& c) { c.counterText = &text; });
  });
}
