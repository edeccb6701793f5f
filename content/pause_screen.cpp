// The pause screen, built in code.
#include "content/pause_screen.h"

#include "platform/core/core.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "ui/pause_screen.h"

namespace {

// Builds the pause overlay on demand: a canvas, a dim button over the whole view whose press calls
// PauseScreen::Continue, and two texts. PauseScreen::Instance is the shared state that keeps it
// single, so a call while it is set returns the existing object and builds nothing.
void AddText(Scene& scene, SceneObject& parent, const char* text, float y, float size, bool bold) {
  SceneObject& label = scene.CreateObject(text, &parent.transform());
  label.AddComponentWith<RectTransform>([y](RectTransform& r) {
    // The anchors span the parent's width at half its height, so a sizeDelta of 0 across means
    // full width, and y counts from the middle.
    r.anchorMin = {0, 0.5f};
    r.anchorMax = {1, 0.5f};
    r.anchoredPosition = {0, y};
    r.sizeDelta = {0, 120};
  });
  label.AddComponentWith<TextLabel>([text, size, bold](TextLabel& t) {
    t.text = text;
    t.fontSize = size;
    t.bold = bold;
    t.color = Color::White();
  });
}

}  // namespace

SceneObject& ShowPauseScreen(Scene& scene) {
  if (PauseScreen::Instance) return PauseScreen::Instance->object();
  // Set inside the Build callback, which must have run before root is dereferenced at the end.
  SceneObject* root = nullptr;
  scene.engine().Build([&] {
    root = &scene.CreateObject("PauseScreen");
    root->AddComponentWith<Canvas>([](Canvas& c) { c.sortOrder = 100; });  // over every other canvas
    PauseScreen& screen = root->AddComponent<PauseScreen>();

    // The dim layer covers the whole screen, so the tap that continues reaches nothing below.
    SceneObject& dim = scene.CreateObject("Dim", &root->transform());
    dim.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
    dim.AddComponentWith<Image>([](Image& i) { i.color = Color(0.05f, 0.07f, 0.12f, 0.6f); });
    dim.AddComponent<Button>().onClick.Add(&screen, &PauseScreen::Continue);

    AddText(scene, *root, "Paused", 300, 96, true);
    AddText(scene, *root, "Tap to continue", 180, 44, false);
  });
  return *root;
}
