// The runner kit: the level's own controllers, the runner's widgets and the runner.
#include "content/runner_kit.h"

#include <string>
#include <vector>

#include "content/character_figure.h"
#include "content/object_parts.h"
#include "content/tutorial_panel.h"
#include "content/ui_parts.h"
#include "ui/tutorial.h"
#include "game/level_controller.h"
#include "gameplay/animator_states.h"
#include "gameplay/auto_destroy.h"
#include "gameplay/course_progress.h"
#include "gameplay/fx_controller.h"
#include "gameplay/interactible_objects_ballance.h"
#include "gameplay/player.h"
#include "gameplay/player_animator.h"
#include "gameplay/player_skins.h"
#include "gameplay/plus_money_text.h"
#include "gameplay/tags_manager.h"
#include "platform/core/core.h"
#include "platform/core/vicinity.h"
#include "platform/graphics/blob_shadow.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/moving_body.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "ui/canvas_group_ui.h"
#include "ui/progress_bar.h"
#include "ui/ui_rotation.h"

namespace {

// A burst of soft round dots in the money's colour from the runner's chest that removes itself
// once they have fallen.
SceneTemplate Burst(const char* name, Color color) {
  return SceneTemplate{name, {}, Quat::Identity(), [color](SceneObject& root) {
                         SceneObject& notes = Child(root, "Notes", {0, 1.2f, 0});
                         notes.AddComponentWith<ParticleSystem>([color](ParticleSystem& p) {
                           p.burstCount = 18;
                           p.lifetime = 0.9f;
                           p.lifetimeVariation = 0.3f;
                           p.startSpeed = 5.5f;
                           p.speedVariation = 0.4f;
                           p.spread = 55;
                           p.gravity = {0, -12, 0};
                           p.startSize = 0.4f;
                           p.endSize = 0.22f;
                           p.startColor = color;
                           p.endColor = Color{color.r, color.g, color.b, 0};
                         });
                         root.AddComponentWith<AutoDestroy>([](AutoDestroy& a) { a.sec = 1.0f; });
                       }};
}

struct RunnerUi {
  Image* meter = nullptr;
  TextLabel* status = nullptr;
  UIRotation* shake = nullptr;
  CanvasGroupUI* tutorial = nullptr;
  Quorix::UI::ProgressBar* progress = nullptr;
};

// The money meter: a thick bar that fills with the status colours, marked as money by a "$" coin
// at its left end.
Image& BuildMoneyMeter(SceneObject& canvas, float fill) {
  // Below the level label and its progress line, and clear of the coin counter on the right.
  SceneObject& widget = ui_parts::Element(canvas, "Meter", ui_parts::kTop, {6, -156}, {290, 36});
  ui_parts::Picture(widget, "rounded", Color{0.1f, 0.1f, 0.12f, 0.8f});
  SceneObject& bar = ui_parts::Filling(widget, "Fill");
  Image& meter = bar.AddComponentWith<Image>([fill](Image& i) {
    i.sprite = "rounded";
    i.fillMethod = FillMethod::Horizontal;
    i.fillAmount = fill;
    i.raycastTarget = false;
  });
  SceneObject& badge = ui_parts::Element(widget, "MoneyIcon", {0, 0.5f}, {-8, 0}, {60, 60});
  ui_parts::Picture(badge, "circle", Color{0.2f, 0.62f, 0.3f, 1});
  ui_parts::Label(badge, "$", 42, Color{1, 0.95f, 0.7f, 1});
  return meter;
}

// The level's progress: a thin white line from the start to a chequered finish flag, well apart
// from the money meter in shape and colour.
Quorix::UI::ProgressBar& BuildLevelProgress(SceneObject& canvas) {
  // Right under the level label, between the restart control and the shop button.
  SceneObject& widget = ui_parts::Element(canvas, "LevelProgress", ui_parts::kTop, {0, -106}, {220, 14});
  ui_parts::Picture(widget, "rounded", Color{0.1f, 0.1f, 0.12f, 0.55f});
  SceneObject& fill = ui_parts::Filling(widget, "Fill");
  Image& line = fill.AddComponentWith<Image>([](Image& i) {
    i.sprite = "rounded";
    i.color = Color::White();
    i.fillMethod = FillMethod::Horizontal;
    i.fillAmount = 0;
    i.raycastTarget = false;
  });
  ui_parts::Picture(ui_parts::Element(widget, "Start", {0, 0.5f}, {0, 0}, {22, 22}), "circle", Color::White());
  // A chequered flag at the finish end, like the arch across the road.
  SceneObject& flag = ui_parts::Element(widget, "Finish", {1, 0.5f}, {20, 0}, {33, 22});
  for (int i = 0; i < 6; ++i) {
    const float x = -11 + 11 * static_cast<float>(i % 3), y = i < 3 ? 5.5f : -5.5f;
    const Color c = i % 2 ? Color{0.08f, 0.08f, 0.1f, 1} : Color::White();
    ui_parts::Picture(ui_parts::Element(flag, "Check", ui_parts::kCentre, {x, y}, {11, 11}), "", c);
  }
  return widget.AddComponentWith<Quorix::UI::ProgressBar>([&line](Quorix::UI::ProgressBar& p) { p.bar = &line; });
}

// The money meter, the level progress and the status label at the top of the view, and the
// tutorial panel. None of them takes the pointer, so drags reach the input layer below.
RunnerUi BuildUi(SceneObject& root, float fill, bool progress) {
  RunnerUi ui;
  SceneObject& canvas = Child(root, "Runner Canvas");
  canvas.AddComponentWith<Canvas>([](Canvas& c) { c.sortOrder = 1; });

  ui.meter = &BuildMoneyMeter(canvas, fill);
  if (progress) ui.progress = &BuildLevelProgress(canvas);

  // The status label outlined on its dark plate: readable on grass, sand and road alike, and
  // apart from the signs of the course passing behind it; with the text, the plate goes too.
  SceneObject& label = ui_parts::Element(canvas, "Status", {0.5f, 1}, {0, -212}, {420, 60});
  ui.status = &label.AddComponentWith<TextLabel>([](TextLabel& t) {
    t.text = "Hobo";
    t.fontSize = 44;
    t.bold = true;
    ui_parts::StandOut(t, {40, 6});
  });
  ui.shake = &label.AddComponentWith<UIRotation>([](UIRotation& r) {
    r.duration = 0.6f;
    r.angle = 8;
  });

  ui.tutorial = &BuildTutorialPanel(canvas);
  return ui;
}

// A floating money text over the runner's head: a sign in the world that faces the camera.
PlusMoneyText& BuildMoneyText(SceneObject& runner, const char* name, Vec3 start, Color color) {
  SceneObject& o = Child(runner, name, start, 0, false);
  o.AddComponentWith<Canvas>([](Canvas& c) {
    c.worldSpace = true;
    c.worldUnitsPerUnit = 0.01f;
  });
  SceneObject& text = Child(o, "Text");
  text.AddComponentWith<RectTransform>([](RectTransform& r) { r.sizeDelta = {360, 110}; });
  TextLabel& label = text.AddComponentWith<TextLabel>([](TextLabel& t) {
    t.fontSize = 96;
    t.bold = true;
    t.wrap = false;
  });
  return o.AddComponentWith<PlusMoneyText>([&](PlusMoneyText& t) {
    t.endScale = {1.2f, 1.2f, 1.2f};
    t.startPos = start;
    t.text = &label;
    t.curve = Curve::EaseInOut(0, 0, 1, 1);
    t.startCol = color;
    t.fadeCol = Color{color.r, color.g, color.b, 0};
  });
}

// The shower of a win: gold coins thrown up around the runner that rain down about it.
SceneTemplate WinCoins() {
  return SceneTemplate{"Win Coins", {}, Quat::Identity(), [](SceneObject& root) {
                         SceneObject& coins = Child(root, "Coins", {0, 1.5f, 0});
                         coins.AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
                           p.burstCount = 70;
                           p.lifetime = 2.2f;
                           p.lifetimeVariation = 0.35f;
                           p.startSpeed = 10;
                           p.speedVariation = 0.45f;
                           p.spread = 38;
                           p.gravity = {0, -11, 0};
                           p.startSize = 0.42f;
                           p.endSize = 0.3f;
                           p.startColor = Color::White();
                           p.endColor = Color{1, 1, 1, 0.6f};
                           p.texture = "coin";
                         });
                         root.AddComponentWith<AutoDestroy>([](AutoDestroy& a) { a.sec = 2.5f; });
                       }};
}

SceneObject& BuildRunner(SceneObject& root, const RunnerKitParams& params, const RunnerUi& ui) {
  SceneObject& runner = Child(root, "Player", params.start, params.yaw);
  runner.SetTag(TagsManager::Player);
  runner.AddComponentWith<BoxCollider>([](BoxCollider& c) {
    c.isTrigger = true;
    c.center = {0, 1, 0};
    c.size = {0.8f, 2, 0.8f};
  });
  runner.AddComponent<MovingBody>();
  runner.AddComponentWith<BlobShadow>([](BlobShadow& s) { s.radius = 0.55f; });
  // What lies this close is looked at: the runner's contacts and the course pilot, which steers
  // by what lies up to 20 units ahead; farther objects may wait (see Vicinity).
  runner.AddComponentWith<VicinityCentre>([](VicinityCentre& v) { v.radius = 40; });

  // The visible model leans while steering; it holds the three figures, of which the stored
  // skin shows one, each with the outfit and hair of every wealth status.
  SceneObject& model = Child(runner, "Model");
  CharacterFigure* figures[3] = {&BuildCharacterFigure(model, FigureSet::Blonde),
                                 &BuildCharacterFigure(model, FigureSet::Red),
                                 &BuildCharacterFigure(model, FigureSet::Dark)};
  for (CharacterFigure* f : figures) {
    f->animator->controller = "Character";
    f->animator->SetBool(AnimatorStates::idle, true);
  }
  PlusMoneyText& plus = BuildMoneyText(runner, "PlusMoneyText", {0, 2.6f, 0}, Color{0.35f, 0.95f, 0.4f, 1});
  // The cost pops higher, so that a pickup and a hit right after it both read.
  PlusMoneyText& minus = BuildMoneyText(runner, "MinusMoneyText", {0, 3.5f, 0}, Color{1, 0.25f, 0.2f, 1});

  Player& player = runner.AddComponentWith<Player>([&](Player& p) {
    p.moveSpeed = 0;
    p.rotationSpeed = 5;
    p.rotationCurve = Curve::EaseInOut(0, 0, 1, 1);
    p.playerTransform = &model;
    p.slider = ui.meter;
    p.animator = figures[0]->animator;
    p.skins = figures[0]->outfits;
    p.hair = figures[0]->hair;
    p.statusText = ui.status;
    p.badColor = Color{0.9f, 0.2f, 0.15f, 1};
    p.avarageCol = Color{0.95f, 0.8f, 0.2f, 1};
    p.goodColor = Color{0.2f, 0.85f, 0.3f, 1};
    p.wallLayerMask = Layers::MaskOf({"Wall"});
    p.plusMoneyText = &plus;
    p.minusMoneyText = &minus;
    p.rotation = ui.shake;
  });
  PlayerAnimator& walk = runner.AddComponentWith<PlayerAnimator>([&](PlayerAnimator& a) {
    a.animator = figures[0]->animator;
    a.slider = ui.meter;
  });
  runner.AddComponentWith<PlayerSkins>([&](PlayerSkins& s) {
    for (CharacterFigure* f : figures) s.girls.emplace_back(f->object());
    s.player = &player;
    s.playerAnimator = &walk;
    s.skinsBlonde = figures[0]->outfits;
    s.hairBlonde = figures[0]->hair;
    s.skinsRed = figures[1]->outfits;
    s.hairRed = figures[1]->hair;
    s.skinsDark = figures[2]->outfits;
    s.hairDark = figures[2]->hair;
  });
  return runner;
}

}  // namespace

void AddRunnerKit(SceneObject& root, const RunnerKitParams& params) {
  const RunnerUi ui = BuildUi(root, params.meter, params.route.size() >= 2);
  root.AddComponentWith<LevelController>([&ui](LevelController& l) { l.tutorial = ui.tutorial; });
  root.AddComponentWith<InteractibleObjectsBallance>([&params](InteractibleObjectsBallance& b) {
    b.moneyAddVal = params.balance.moneyAddVal;
    b.enemyMinusVal = params.balance.enemyMinusVal;
    b.obstacleMinusVal = params.balance.obstacleMinusVal;
    b.gateMinusVal = params.balance.gateMinusVal;
    b.gateAddVal = params.balance.gateAddVal;
  });
  root.AddComponentWith<FXController>([](FXController& fx) {
    fx.dollars = Burst("Dollars", Color{0.3f, 0.85f, 0.35f, 1});
    fx.badDollars = Burst("Bad Dollars", Color{0.85f, 0.25f, 0.2f, 1});
    fx.winCoins = WinCoins();
  });
  SceneObject& runner = BuildRunner(root, params, ui);
  if (ui.progress) {
    root.AddComponentWith<CourseProgress>([&](CourseProgress& c) {
      for (Vec3 p : params.route) c.route.push_back(root.transform().TransformPoint(p));
      c.runner = &runner;
      c.bar = ui.progress;
    });
  }
}
