// The runner test level, built as an authored level would be.
#include "content/runner_level.h"

#include <string>

#include "content/character_figure.h"
#include "game/level_controller.h"
#include "gameplay/auto_destroy.h"
#include "gameplay/fx_controller.h"
#include "gameplay/interactible_objects_ballance.h"
#include "gameplay/player.h"
#include "gameplay/tags_manager.h"
#include "platform/animator/animator.h"
#include "platform/core/scene_object.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/moving_body.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "ui/canvas_group_ui.h"

namespace {

constexpr float kRoadLength = 400;
constexpr float kRoadWidth = 6;
constexpr float kWallThickness = 0.5f;

const Color kRoadColor{0.55f, 0.56f, 0.58f, 1};
const Color kWallColor{0.28f, 0.29f, 0.33f, 1};

SceneObject& Child(SceneObject& parent, const std::string& name, Vec3 localPosition, bool active = true) {
  SceneObject& o = parent.scene().CreateObject(name, &parent.transform(), active);
  o.transform().SetLocalPosition(localPosition);
  return o;
}

void Paint(SceneObject& o, Vec3 scale, Color color, PrimitiveMesh mesh = PrimitiveMesh::Box) {
  o.transform().SetLocalScale(scale);
  o.AddComponentWith<MeshRenderer>([&](MeshRenderer& r) {
    r.mesh = mesh;
    r.material.color = color;
  });
}

// A box with a solid collider of the same size.
SceneObject& SolidBox(SceneObject& parent, const std::string& name, Vec3 center, Vec3 size, Color color) {
  SceneObject& o = Child(parent, name, center);
  Paint(o, size, color);
  o.AddComponent<BoxCollider>();  // unit box, scaled with the object
  return o;
}

// A short burst that removes itself.
SceneTemplate Burst(const char* name, Color color) {
  return SceneTemplate{name, {}, {}, [color](SceneObject& root) {
                         SceneObject& puff = Child(root, "Puff", {0, 1, 0});
                         Paint(puff, {0.4f, 0.4f, 0.4f}, color, PrimitiveMesh::Sphere);
                         root.AddComponentWith<AutoDestroy>([](AutoDestroy& a) { a.sec = 1.0f; });
                       }};
}

RectTransform& Rect(SceneObject& o, Vec2 anchor, Vec2 position, Vec2 size) {
  return o.AddComponentWith<RectTransform>([&](RectTransform& r) {
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
  });
}

struct RunnerUi {
  Image* meter = nullptr;
  TextLabel* status = nullptr;
  CanvasGroupUI* tutorial = nullptr;
};

// The runner's widgets: the money meter and the status label at the top of the view, and the
// tutorial panel. None of them takes the pointer, so drags reach the input layer below.
RunnerUi BuildUi(SceneObject& root) {
  RunnerUi ui;
  SceneObject& canvas = Child(root, "Runner Canvas", {});
  canvas.AddComponentWith<Canvas>([](Canvas& c) { c.sortOrder = 1; });

  SceneObject& widget = Child(canvas, "Meter", {});
  Rect(widget, {0.5f, 1}, {0, -120}, {420, 36});
  widget.AddComponentWith<Image>([](Image& i) {
    i.color = Color{0.1f, 0.1f, 0.12f, 0.8f};
    i.raycastTarget = false;
  });
  SceneObject& fill = Child(widget, "Fill", {});
  fill.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
  ui.meter = &fill.AddComponentWith<Image>([](Image& i) {
    i.fillMethod = FillMethod::Horizontal;
    i.fillAmount = 0.25f;
    i.raycastTarget = false;
  });

  SceneObject& label = Child(canvas, "Status", {});
  Rect(label, {0.5f, 1}, {0, -180}, {420, 60});
  ui.status = &label.AddComponentWith<TextLabel>([](TextLabel& t) {
    t.text = "Hobo";
    t.fontSize = 44;
    t.bold = true;
  });

  SceneObject& tutorial = Child(canvas, "Tutorial", {});
  tutorial.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
  tutorial.AddComponentWith<PanelGroup>([](PanelGroup& g) { g.blocksRaycasts = false; });
  ui.tutorial = &tutorial.AddComponent<CanvasGroupUI>();
  return ui;
}

void BuildRunner(SceneObject& root, const RunnerUi& ui) {
  SceneObject& runner = Child(root, "Player", {0, 0, 2});
  runner.SetTag(TagsManager::Player);
  runner.AddComponentWith<BoxCollider>([](BoxCollider& c) {
    c.isTrigger = true;
    c.center = {0, 1, 0};
    c.size = {0.8f, 2, 0.8f};
  });
  runner.AddComponent<MovingBody>();

  // The visible model leans while steering; the figure inside it brings the animator and the
  // outfit and hair of every wealth status.
  SceneObject& model = Child(runner, "Model", {});
  CharacterFigure& figure = BuildCharacterFigure(model, FigureSet::Blonde);
  Animator& animator = *figure.animator;
  animator.controller = "Character";
  animator.SetBool("idle", true);
  const std::vector<Ref<SceneObject>> skins = figure.outfits, hair = figure.hair;

  runner.AddComponentWith<Player>([&](Player& p) {
    p.moveSpeed = 0;
    p.rotationSpeed = 5;
    p.rotationCurve = Curve::EaseInOut(0, 0, 1, 1);
    p.playerTransform = &model;
    p.slider = ui.meter;
    p.animator = &animator;
    p.skins = skins;
    p.hair = hair;
    p.statusText = ui.status;
    p.badColor = Color{0.9f, 0.2f, 0.15f, 1};
    p.avarageCol = Color{0.95f, 0.8f, 0.2f, 1};
    p.goodColor = Color{0.2f, 0.85f, 0.3f, 1};
    p.wallLayerMask = Layers::MaskOf({"Wall"});
  });
}

void BuildLevel(SceneObject& root) {
  const RunnerUi ui = BuildUi(root);
  root.AddComponentWith<LevelController>([&ui](LevelController& l) { l.tutorial = ui.tutorial; });
  root.AddComponentWith<InteractibleObjectsBallance>([](InteractibleObjectsBallance& b) {
    b.moneyAddVal = 0.05f;
    b.enemyMinusVal = -0.2f;
    b.obstacleMinusVal = -0.15f;
    b.gateMinusVal = -0.2f;
    b.gateAddVal = 0.2f;
  });
  root.AddComponentWith<FXController>([](FXController& fx) {
    fx.dollars = Burst("Dollars", Color{0.3f, 0.85f, 0.35f, 1});
    fx.badDollars = Burst("Bad Dollars", Color{0.85f, 0.25f, 0.2f, 1});
  });

  const float half = kRoadLength / 2;
  SceneObject& road = SolidBox(root, "Road", {0, -0.1f, half}, {kRoadWidth, 0.2f, kRoadLength}, kRoadColor);
  road.SetTag(TagsManager::Road);
  const float wallX = kRoadWidth / 2 + kWallThickness / 2;
  for (float side : {-1.0f, 1.0f}) {
    SceneObject& wall = SolidBox(root, side < 0 ? "Wall Left" : "Wall Right", {side * wallX, 0.5f, half},
                                 {kWallThickness, 1, kRoadLength}, kWallColor);
    wall.SetLayer(Layers::kWall);
  }
  BuildRunner(root, ui);
}

}  // namespace

SceneTemplate RunnerTestLevel() { return SceneTemplate{"Runner Test Level", {}, {}, BuildLevel}; }
