// The tutorial's content, built as authored scenes would be.
#include "content/tutorial_panel.h"

#include "content/ui_parts.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "ui/tutorial.h"
#include "ui/tutorial_controller.h"
#include "ui/tutorial_hold_to_move.h"
#include "ui/tutorial_type_text.h"

using Quorix::UI::Tutorial;

using ui_parts::Element;

Tutorial& BuildTutorialPanel(SceneObject& canvas) {
  SceneObject& panel = ui_parts::Filling(canvas, "Tutorial");
  PanelGroup& group = panel.AddComponentWith<PanelGroup>([](PanelGroup& g) {
    g.blocksRaycasts = false;  // the drag that the hints ask for goes through to the input layer
    g.interactable = false;
  });

  // The hand slides by its own width about the lower middle of the view, where a thumb rests.
  SceneObject& hold = Element(panel, "HoldToMove", {0.5f, 0.25f}, {0, 0}, {160, 160}, false);
  // A dark silhouette under the white hand keeps it visible on the light road.
  SceneObject& hand = Element(hold, "Hand", {0.5f, 0.5f}, {0, 0}, {160, 160});
  hand.AddComponentWith<Image>([](Image& i) {
    i.sprite = "hand";
    i.color = Color{0.05f, 0.07f, 0.12f, 0.55f};
    i.raycastTarget = false;
  });
  SceneObject& white = Element(hand, "White", {0.5f, 0.5f}, {-3, 4}, {150, 150});
  white.AddComponentWith<Image>([](Image& i) {
    i.sprite = "hand";
    i.color = Color{1, 1, 1, 0.97f};
    i.raycastTarget = false;
  });
  hold.AddComponentWith<Quorix::UI::Tutorial_HoldToMove>([&hand](Quorix::UI::Tutorial_HoldToMove& h) {
    h.hand = hand.GetComponent<RectTransform>();
    h.moveTime = 1.2f;
    h.pressTime = 0.25f;
    h.interval = 0.4f;
  });

  SceneObject& typed = Element(panel, "TypeText", {0.5f, 0.25f}, {0, 170}, {600, 80}, false);
  TextLabel& label = typed.AddComponentWith<TextLabel>([](TextLabel& t) {
    t.text = "Swipe to steer";
    t.fontSize = 52;
    t.bold = true;
    t.color = Color::White();
  });
  typed.AddComponentWith<Quorix::UI::Tutorial_TypeText>([&label](Quorix::UI::Tutorial_TypeText& t) {
    t.text = &label;
    t.time = 0.9f;
    t.timeType = Quorix::UI::Tutorial_TypeText::TimeType::FullTime;
  });

  return panel.AddComponentWith<Tutorial>([&group](Tutorial& t) { t.canvasGroup = &group; });
}

void AddTutorialController(Scene& scene) {
  SceneObject& tutorial = scene.CreateObject("TutorialController");
  tutorial.AddComponent<Quorix::UI::TutorialController>();
}
