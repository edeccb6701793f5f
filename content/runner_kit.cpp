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
#include "gameplay/fx_controller.h"
#include "gameplay/interactible_objects_ballance.h"
#include "gameplay/player.h"
#include "gameplay/player_animator.h"
#include "gameplay/player_skins.h"
#include "gameplay/plus_money_text.h"
#include "gameplay/tags_manager.h"
#include "platform/core/core.h"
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
#include "ui/ui_rotation.h"

namespace {

// A burst of banknotes from the runner's chest that removes itself once the notes have fallen.
SceneTemplate Burst(const char* name, Color color) {
  // The recipe runs after Burst has returned, so both lambdas capture the colour by value.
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
                           p.startSize = 0.32f;
                           p.endSize = 0.18f;
                           p.startColor = color;
                           // The same colour with zero alpha, so the notes fade out without
                           // changing hue.
                           p.endColor = Color{color.r, color.g, color.b, 0};
                           p.texture = "rounded";
                         });
                         root.AddComponentWith<AutoDestroy>([](AutoDestroy& a) { a.sec = 1.0f; });
                       }};
}

// Carries the widgets from BuildUi to the components that drive them: the meter, status and shake
// go to the runner, the tutorial to the LevelController. The pointers do not own anything; the
// components belong to their scene objects.
struct RunnerUi {
  Image* meter = nullptr;
  TextLabel* status = nullptr;
  UIRotation* shake = nullptr;
  CanvasGroupUI* tutorial = nullptr;
};

// The money meter and the status label at the top of the view, and the tutorial panel. None
// of them takes the pointer, so drags reach the input layer below.
RunnerUi BuildUi(SceneObject& root, float fill) {
  RunnerUi ui;
  SceneObject& canvas = Child(root, "Runner Canvas");
  canvas.AddComponentWith<Canvas>([](Canvas& c) { c.sortOrder = 1; });

  // Anchored to the top centre, so the negative y places it below the top edge; the status label
  // sits 60 units lower.
  SceneObject& widget = ui_parts::Element(canvas, "Meter", {0.5f, 1}, {0, -120}, {420, 36});
  widget.AddComponentWith<Image>([](Image& i) {
    i.color = Color{0.1f, 0.1f, 0.12f, 0.8f};
    i.raycastTarget = false;
  });
  SceneObject& bar = ui_parts::Filling(widget, "Fill");
  ui.meter = &bar.AddComponentWith<Image>([fill](Image& i) {
    i.fillMethod = FillMethod::Horizontal;
    // The starting fill comes from the caller's parameters.
    i.fillAmount = fill;
    i.raycastTarget = false;
  });

  SceneObject& label = ui_parts::Element(canvas, "Status", {0.5f, 1}, {0, -180}, {420, 60});
  ui.status = &label.AddComponentWith<TextLabel>([](TextLabel& t) {
    t.text = "Hobo";
    t.fontSize = 44;
    t.bold = true;
  });
  // Sits on the label itself, so the text can shake while the meter stays still.
  ui.shake = &label.AddComponentWith<UIRotation>([](UIRotation& r) {
    r.duration = 0.6f;
    r.angle = 8;
  });

  ui.tutorial = &BuildTutorialPanel(canvas);
  return ui;
}

// The floating "+N $" over the runner's head: a sign in the world that faces the camera.
PlusMoneyText& BuildPlusMoneyText(SceneObject& runner) {
  // Created inactive, so no sign shows until something activates it. The height of 2.6 is repeated
  // in startPos below; change both together.
  SceneObject& o = Child(runner, "PlusMoneyText", {0, 2.6f, 0}, 0, false);
  o.AddComponentWith<Canvas>([](Canvas& c) {
    c.worldSpace = true;
    // One canvas unit is a hundredth of a world unit, so the 360 by 110 text box measures 3.6 by
    // 1.1 in the world.
    c.worldUnitsPerUnit = 0.01f;
  });
  SceneObject& text = Child(o, "Text");
  text.AddComponentWith<RectTransform>([](RectTransform& r) { r.sizeDelta = {360, 110}; });
  TextLabel& label = text.AddComponentWith<TextLabel>([](TextLabel& t) {
    t.fontSize = 96;
    t.bold = true;
    t.wrap = false;
  });
  return o.AddComponentWith<PlusMoneyText>([&label](PlusMoneyText& t) {
    t.endScale = {1.2f, 1.2f, 1.2f};
    t.startPos = {0, 2.6f, 0};
    t.text = &label;
    t.curve = Curve::EaseInOut(0, 0, 1, 1);
    t.startCol = Color{0.35f, 0.95f, 0.4f, 1};
    t.fadeCol = Color{0.35f, 0.95f, 0.4f, 0};
  });
}

// Builds from the inside out: the figures and the money sign first, then Player, which points to
// them, then PlayerAnimator, and last PlayerSkins, which needs all of these.
void BuildRunner(SceneObject& root, const RunnerKitParams& params, const RunnerUi& ui) {
  SceneObject& runner = Child(root, "Player", params.start, params.yaw);
  runner.SetTag(TagsManager::Player);
  // Centred at height 1 and 2 tall, the box reaches from the runner's origin at the feet up to 2.
  // It is a trigger, so it reports contacts without blocking movement.
  runner.AddComponentWith<BoxCollider>([](BoxCollider& c) {
    c.isTrigger = true;
    c.center = {0, 1, 0};
    c.size = {0.8f, 2, 0.8f};
  });
  runner.AddComponent<MovingBody>();
  runner.AddComponentWith<BlobShadow>([](BlobShadow& s) { s.radius = 0.55f; });

  // The visible model leans while steering; it holds the three figures, of which the stored
  // skin shows one, each with the outfit and hair of every wealth status.
  SceneObject& model = Child(runner, "Model");
  // The order is fixed: the indices 0, 1 and 2 are matched to the blonde, red and dark fields of
  // PlayerSkins below.
  CharacterFigure* figures[3] = {&BuildCharacterFigure(model, FigureSet::Blonde),
                                 &BuildCharacterFigure(model, FigureSet::Red),
                                 &BuildCharacterFigure(model, FigureSet::Dark)};
  // All three are prepared, not just the first, because the stored skin may show any of them.
  for (CharacterFigure* f : figures) {
    f->animator->controller = "Character";
    f->animator->SetBool(AnimatorStates::idle, true);
  }
  PlusMoneyText& plus = BuildPlusMoneyText(runner);

  Player& player = runner.AddComponentWith<Player>([&](Player& p) {
    // The runner is built standing still.
    p.moveSpeed = 0;
    p.rotationSpeed = 5;
    p.rotationCurve = Curve::EaseInOut(0, 0, 1, 1);
    // The child model, not the runner object, so that a lean does not tilt the collider with it.
    p.playerTransform = &model;
    p.slider = ui.meter;
    // Figure 0 is only the initial choice; PlayerSkins below receives this Player together with
    // the sets of all three figures.
    p.animator = figures[0]->animator;
    p.skins = figures[0]->outfits;
    p.hair = figures[0]->hair;
    p.statusText = ui.status;
    p.badColor = Color{0.9f, 0.2f, 0.15f, 1};
    p.avarageCol = Color{0.95f, 0.8f, 0.2f, 1};
    p.goodColor = Color{0.2f, 0.85f, 0.3f, 1};
    p.wallLayerMask = Layers::MaskOf({"Wall"});
    p.plusMoneyText = &plus;
    p.rotation = ui.shake;
  });
  PlayerAnimator& walk = runner.AddComponentWith<PlayerAnimator>([&](PlayerAnimator& a) {
    // Starts on the same figure and meter as Player, so the two components act on one character.
    a.animator = figures[0]->animator;
    a.slider = ui.meter;
  });
  runner.AddComponentWith<PlayerSkins>([&](PlayerSkins& s) {
    // Filled in the order of figures, so a position in girls means the same figure as it does
    // there.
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
}

}  // namespace

// The widgets are built first, because both the LevelController and the runner take pointers to
// them. The level's controllers go on the root and the runner becomes a child of it, so all of
// them belong to one level object.
void AddRunnerKit(SceneObject& root, const RunnerKitParams& params) {
  const RunnerUi ui = BuildUi(root, params.meter);
  root.AddComponentWith<LevelController>([&ui](LevelController& l) { l.tutorial = ui.tutorial; });
  // The amounts are copied from the parameters, so each level can bring its own balance.
  root.AddComponentWith<InteractibleObjectsBallance>([&params](InteractibleObjectsBallance& b) {
    b.moneyAddVal = params.balance.moneyAddVal;
    b.enemyMinusVal = params.balance.enemyMinusVal;
    b.obstacleMinusVal = params.balance.obstacleMinusVal;
    b.gateMinusVal = params.balance.gateMinusVal;
    b.gateAddVal = params.balance.gateAddVal;
  });
  root.AddComponentWith<FXController>([](FXController& fx) {
    // The two bursts share every particle setting and differ only in name and colour: green here,
    // red for the bad one.
    fx.dollars = Burst("Dollars", Color{0.3f, 0.85f, 0.35f, 1});
    fx.badDollars = Burst("Bad Dollars", Color{0.85f, 0.25f, 0.2f, 1});
  });
  BuildRunner(root, params, ui);
}
