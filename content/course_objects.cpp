// Course object templates, built from primitives.
#include "content/course_objects.h"

#include <cmath>
#include <string>

#include "content/character_figure.h"
#include "content/level_rules.h"
#include "content/object_parts.h"
#include "gameplay/enemy.h"
#include "gameplay/gate.h"
#include "gameplay/knock_over.h"
#include "gameplay/money.h"
#include "gameplay/obstacle.h"
#include "gameplay/object_rotate_control.h"
#include "gameplay/rays.h"
#include "gameplay/tags_manager.h"
#include "platform/core/core.h"
#include "platform/graphics/blob_shadow.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/moving_body.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace {

using M = PrimitiveMesh;

Quat Yaw(float degrees) { return Quat::Euler(0, degrees, 0); }

// The collider goes on the given object itself, with centre and size in that object's own space.
// It is returned because BuildEnemy hands its box on to the Enemy component; the other builders
// ignore the result.
BoxCollider& Trigger(SceneObject& o, Vec3 center, Vec3 size) {
  return o.AddComponentWith<BoxCollider>([&](BoxCollider& c) {
    c.isTrigger = true;
    c.center = center;
    c.size = size;
  });
}

const Color kNote{0.36f, 0.72f, 0.36f, 1};
const Color kNoteDark{0.2f, 0.5f, 0.24f, 1};
const Color kBand{0.93f, 0.9f, 0.76f, 1};
const Color kGreen{0.25f, 0.85f, 0.35f, 1};
const Color kRed{0.92f, 0.25f, 0.22f, 1};
const Color kWhite{0.97f, 0.97f, 0.97f, 1};
const Color kGold{1.0f, 0.82f, 0.25f, 1};

void BuildMoney(SceneObject& root) {
  root.SetTag(TagsManager::Money);
  Trigger(root, {0, 0.55f, 0}, {1.0f, 1.1f, 0.8f});
  root.AddComponentWith<Money>([](Money& m) { m.curve = Curve::EaseInOut(0, 0, 1, 1); });
  root.AddComponentWith<BlobShadow>([](BlobShadow& s) { s.radius = 0.5f; });
  // Three bundles of notes, each with a paper band, slightly askew.
  for (int i = 0; i < 3; ++i) {
    // The bundles sit at heights 0.3, 0.47 and 0.64. Each is 0.15 thick, so the 0.17 step leaves a
    // gap of 0.02 between them. The turns alternate -6, 9, -6.
    SceneObject& bundle = Child(root, "Bundle", {0, 0.3f + 0.17f * static_cast<float>(i), 0}, (i % 2 ? 9.0f : -6.0f));
    Shape(bundle, "Notes", M::Box, {}, {0.8f, 0.15f, 0.4f}, i == 1 ? kNoteDark : kNote);
    // The band is 0.01 taller and deeper than the notes, so it stands out by 0.005 on each side;
    // with equal sizes the faces would coincide and flicker.
    Shape(bundle, "Band", M::Box, {0, 0, 0}, {0.16f, 0.16f, 0.41f}, kBand);
  }
}

// A "+" of two bars, or a "-" of one, on a board facing the runner.
void Sign(SceneObject& gate, bool plus, Color board, float height) {
  SceneObject& sign = Child(gate, "Sign", {0, height, 0});
  Shape(sign, "Board", M::Box, {}, {1.1f, 0.8f, 0.1f}, board);
  // The board's front face is at z = -0.05 and the bar spans -0.095 to -0.045, so it is sunk
  // slightly into the board and stands out on the -Z side.
  Shape(sign, "Bar", M::Box, {0, 0, -0.07f}, {0.6f, 0.14f, 0.05f}, kWhite, true);
  if (plus) Shape(sign, "Bar", M::Box, {0, 0, -0.07f}, {0.14f, 0.6f, 0.05f}, kWhite, true);
}

// The Gate component sits on the root, but the tag and the trigger go on a child, so the object
// that carries the tag is not the one that carries the Gate. `good` picks the colour, the sign,
// the child's name and the tag together.
void BuildGate(SceneObject& root, float width, bool good) {
  root.AddComponent<Gate>();
  const Color frame = good ? kGreen : kRed;
  const float half = width / 2, height = 2.4f;
  for (float side : {-1.0f, 1.0f}) Shape(root, "Post", M::Box, {side * half, height / 2, 0}, {0.18f, height, 0.18f}, frame);
  // The posts are centred on the gate's edges and are 0.18 wide, so the extra 0.18 brings the beam
  // flush with their outer faces: a width of 3 puts those at 1.59 either side, and the beam is
  // 3.18 long.
  Shape(root, "Beam", M::Box, {0, height, 0}, {width + 0.18f, 0.2f, 0.18f}, frame);
  Shape(root, "Panel", M::Box, {0, height / 2, 0}, {width, height, 0.04f}, Color{frame.r, frame.g, frame.b, 0.35f}, true);
  Sign(root, good, frame, height + 0.6f);
  SceneObject& trigger = Child(root, good ? "Green Trigger" : "Red Trigger");
  trigger.SetTag(good ? TagsManager::GreenGate : TagsManager::RedGate);
  Trigger(trigger, {0, height / 2, 0}, {width, height, 0.4f});
}

void BuildObstacle(SceneObject& root, Vec3 size) {
  root.AddComponent<Obstacle>();
  // The tagged trigger is a child, so that the contact can go while the barrier stays and falls
  // over (forwards, about the far edge of its feet).
  SceneObject& trigger = Child(root, "Barrier Trigger");
  trigger.SetTag(TagsManager::Obstacle);
  Trigger(trigger, {0, size.y / 2, 0}, size);
  // The body's origin lies on the far bottom edge, which makes that edge the pivot when the body
  // is tilted. The shapes below are moved back by size.z / 2 to stay centred on the root, in line
  // with the trigger.
  SceneObject& body = Child(root, "Barrier", {0, 0, size.z / 2});
  root.AddComponentWith<KnockOver>([&body](KnockOver& k) { k.body = &body; });
  // Red and white stripes across the barrier, on two feet.
  const int stripes = std::max(3, static_cast<int>(std::round(size.x / 0.35f)));
  // The width comes from the rounded count, so the stripes fill the barrier exactly: a size.x of 2
  // gives 2 / 0.35 = 5.7, so 6 stripes of 0.333. A narrow barrier of 0.5 still gets the minimum of
  // 3.
  const float w = size.x / static_cast<float>(stripes);
  for (int i = 0; i < stripes; ++i) {
    const float x = -size.x / 2 + w * (static_cast<float>(i) + 0.5f);
    // The stripes cover 0.4 to 0.9 of the height and the feet below reach from the ground to 0.4,
    // so the two meet. Changing one factor means changing the other.
    Shape(body, "Stripe", M::Box, {x, size.y * 0.65f, -size.z / 2}, {w, size.y * 0.5f, size.z * 0.5f},
          i % 2 ? kWhite : kRed);
  }
  for (float side : {-1.0f, 1.0f}) {
    // The feet are 0.15 wide with their middles 0.15 in from the ends, so they stay apart only on
    // a barrier wider than 0.45.
    Shape(body, "Foot", M::Box, {side * (size.x / 2 - 0.15f), size.y * 0.2f, -size.z / 2},
          {0.15f, size.y * 0.4f, size.z}, Color{0.3f, 0.3f, 0.32f, 1});
  }
}

// The start and end points are siblings of the enemy, not its children, so they stay put while the
// enemy moves between them. The enemy itself begins at the start point.
void BuildEnemy(SceneObject& root, const EnemyParams& p) {
  SceneObject& start = Child(root, "Start", p.start);
  SceneObject& end = Child(root, "End", p.end);
  SceneObject& enemy = Child(root, "Enemy", p.start);
  enemy.SetTag(TagsManager::Enemy);
  // A figure is built facing +Z, so the half turn makes a standing enemy with a yaw of 0 face -Z,
  // back along the course. A moving one is left unturned here, and its yaw is not used.
  if (!p.moving) enemy.transform().SetLocalRotation(Yaw(180 + p.yaw));
  BoxCollider& box = Trigger(enemy, {0, 1, 0}, {0.9f, 2, 0.9f});
  enemy.AddComponent<MovingBody>();
  enemy.AddComponentWith<BlobShadow>([](BlobShadow& s) { s.radius = 0.55f; });
  CharacterFigure& figure = BuildCharacterFigure(enemy, FigureSet::Rival);
  // The rival wears the red shirt of the decent outfit and its hair.
  for (size_t i = 0; i < figure.outfits.size(); ++i) {
    // A new figure has only its hobo outfit and hair on, so this loop both turns those off and
    // turns index 2 on. One index serves both lists because BuildCharacterFigure adds to them in
    // pairs.
    figure.outfits[i]->SetActive(i == 2);
    figure.hair[i]->SetActive(i == 2);
  }
  Animator& animator = *figure.animator;
  animator.controller = "Enemy";
  // With "Idle" on, the figure's TargetPose gives the rest pose. With it off and no other flag
  // set, it falls through to the plain decent walk, the same pose that "Move" gives.
  animator.SetBool("Idle", !p.moving);
  enemy.AddComponentWith<Enemy>([&](Enemy& e) {
    e.moving = p.moving;
    e.startPoint = &start;
    e.endPoint = &end;
    e.animator = &animator;
    e.box = &box;
  });
}

void BuildCasino(SceneObject& root, float width) {
  root.SetTag(TagsManager::Casino);
  const float depth = kCasinoDepth, height = 2.6f;
  // The building's front wall is at the root's z = 0 and its depth runs along +Z. The trigger
  // spans z from -0.1 to 0.5, so contact begins just before the wall.
  Trigger(root, {0, 1, 0.2f}, {width, 2, 0.6f});
  Shape(root, "Walls", M::Box, {0, height / 2, depth / 2}, {width, height, depth}, Color{0.45f, 0.16f, 0.42f, 1});
  Shape(root, "Roof", M::Box, {0, height + 0.1f, depth / 2}, {width + 0.3f, 0.2f, depth + 0.3f}, Color{0.2f, 0.08f, 0.2f, 1});
  Shape(root, "Door", M::Box, {0, 0.8f, -0.02f}, {0.9f, 1.6f, 0.05f}, kGold, true);
  // The sign: a dark board with a row of lights and a big die.
  SceneObject& sign = Child(root, "Sign", {0, height + 0.75f, 0.2f});
  Shape(sign, "Board", M::Box, {}, {width * 0.95f, 0.9f, 0.15f}, Color{0.1f, 0.05f, 0.12f, 1});
  const int lights = 7;
  for (int i = 0; i < lights; ++i) {
    // Centres the row: i - 3 runs from -3 to 3, so the outer lights are at 0.39 of the width
    // either side, inside the board's edge at 0.475. A width of 4 gives 1.56 against 1.9.
    const float x = (static_cast<float>(i) - (lights - 1) / 2.0f) * width * 0.13f;
    for (float y : {-0.32f, 0.32f}) Shape(sign, "Light", M::Sphere, {x, y, -0.09f}, {0.12f, 0.12f, 0.12f}, kGold, true);
  }
  // The name in lights above the board, turned to whoever looks; as the runner passes, it fades
  // before it would take much of the view.
  SceneObject& name = Child(root, "Name", {0, height + 1.55f, 0.2f});
  name.AddComponentWith<Canvas>([](Canvas& c) {
    c.worldSpace = true;
    c.worldUnitsPerUnit = 0.01f;
    c.fadeAboveScreenShare = kCasinoNameShare;
  });
  SceneObject& letters = Child(name, "Letters");
  // In canvas units: at 0.01 world units each, the box is 3 by 0.8 in the world, whatever the
  // casino's width.
  letters.AddComponentWith<RectTransform>([](RectTransform& r) { r.sizeDelta = {300, 80}; });
  letters.AddComponentWith<TextLabel>([](TextLabel& t) {
    t.text = "CASINO";
    t.fontSize = 70;
    t.bold = true;
    t.wrap = false;
    t.color = kGold;
  });
  SceneObject& die = Child(sign, "Die", {0, 0, -0.2f});
  die.transform().SetLocalEulerAngles({20, 35, 10});
  Shape(die, "Cube", M::Box, {}, {0.42f, 0.42f, 0.42f}, kWhite);
  die.AddComponentWith<ObjectRotateControl>([](ObjectRotateControl& r) {
    r._isLoop = true;
    // A full turn ends at the angle it began with, so the loop repeats without a jump.
    r._rotateValue = {0, 360, 0};
    // A duration rather than a speed: RotatorTemplate fills the same field from its rotateSeconds.
    // A larger value turns the die more slowly.
    r._rotateSpeed = 3;
  });
}

void BuildTurnMarker(SceneObject& root, float width, bool right) {
  root.SetTag(right ? TagsManager::CameraRight : TagsManager::CameraLeft);
  // Just past the marker, so that the runner (0.8 deep) touches it with its middle on the mark.
  Trigger(root, {0, 1, 0.65f}, {width, 2, 0.5f});
  // Mirrors the arrow: each sideways offset below is multiplied by it, while the shaft stays in
  // the middle.
  const float side = right ? 1.0f : -1.0f;
  const Color arrow{0.98f, 0.84f, 0.2f, 1};
  // A bent arrow painted on the road: up the lane, then towards the turn.
  Shape(root, "Shaft", M::Box, {0, 0.02f, -1.2f}, {0.5f, 0.03f, 2.2f}, arrow, true);
  // The bar runs from 0.25 on the near side of the middle to 1.45 towards the turn. It starts
  // level with the shaft's outer edge, which closes the corner.
  Shape(root, "Bend", M::Box, {side * 0.6f, 0.02f, -0.1f}, {1.7f, 0.03f, 0.5f}, arrow, true);
  SceneObject& head = Child(root, "Head", {side * 1.55f, 0.02f, -0.1f});
  for (float a : {45.0f, -45.0f}) {
    // The barbs slant back from the head's origin and meet there as the tip. The angle has to flip
    // with `side` as the x offset does, or the left arrow's barbs would not meet.
    SceneObject& barb = Child(head, "Barb", {side * -0.25f, 0, a > 0 ? 0.25f : -0.25f}, a * side);
    Shape(barb, "Paint", M::Box, {}, {0.9f, 0.03f, 0.3f}, arrow, true);
  }
}

// Shared by RaysTemplate and the finish. The rays fan out in the root's XY plane, and the alpha of
// `color` is replaced by 0.55.
void BuildRays(SceneObject& root, float radius, Color color) {
  root.AddComponent<Rays>();
  const int rays = 10;
  for (int i = 0; i < rays; ++i) {
    SceneObject& arm = Child(root, "Ray");
    arm.transform().SetLocalEulerAngles({0, 0, 360.0f * static_cast<float>(i) / rays});
    // Placed half a radius out, the beam starts at the centre, so turning its arm about Z (36
    // degrees apart for 10 rays) swings it like a spoke.
    Shape(arm, "Beam", M::Box, {0, radius / 2, 0}, {radius * 0.16f, radius, 0.02f},
          Color{color.r, color.g, color.b, 0.55f}, true);
  }
}

void BuildFinish(SceneObject& root, float width) {
  root.SetTag(TagsManager::Finish);
  Trigger(root, {0, 1.5f, 0}, {width, 3, 1});
  const float half = width / 2, height = 3.4f;
  for (float side : {-1.0f, 1.0f}) Shape(root, "Pillar", M::Box, {side * half, height / 2, 0}, {0.4f, height, 0.4f}, kWhite);
  // A chequered banner and a chequered line on the road.
  const int squares = 12;
  // The banner reaches the outer faces of the pillars, which are 0.4 wide and centred on the
  // edges. For a width of 4.4 the squares are 4.8 / 12 = 0.4, with middles from -2.2 to 2.2.
  const float s = (width + 0.4f) / squares;
  for (int i = 0; i < squares; ++i) {
    const float x = -half - 0.2f + s * (static_cast<float>(i) + 0.5f);
    for (int row = 0; row < 2; ++row) {
      const bool dark = (i + row) % 2 == 0;
      Shape(root, "Banner", M::Box, {x, height - 0.15f - s * static_cast<float>(row), 0}, {s, s, 0.3f},
            dark ? Color{0.08f, 0.08f, 0.1f, 1} : kWhite);
      // The same squares laid flat, with their middles drawn in by width / (width + 0.4) because
      // the road is narrower than the banner. The two rows lie either side of the root's z = 0.
      Shape(root, "Line", M::Box, {x * width / (width + 0.4f), 0.015f, s * (static_cast<float>(row) - 0.5f)},
            {s, 0.03f, s}, dark ? Color{0.08f, 0.08f, 0.1f, 1} : kWhite, true);
    }
  }
  SceneObject& rays = Child(root, "Rays", {0, height * 0.6f, 1.5f});
  BuildRays(rays, width * 0.7f, Color{1.0f, 0.93f, 0.55f, 1});
}

// A wall from the root's origin along its +Z.
void BuildWall(SceneObject& root, float length) {
  SceneObject& wall = Child(root, "Wall", {0, 0.5f, length / 2});
  // The layer is set on the child that holds the collider, not on the root.
  wall.SetLayer(Layers::kWall);
  wall.AddComponent<BoxCollider>().size = {kWallThickness, 1, length};
  Shape(wall, "Block", M::Box, {}, {kWallThickness, 1, length}, Color{0.28f, 0.29f, 0.33f, 1});
}

void BuildRoad(SceneObject& root, const RoadParams& p) {
  // The slab is 0.2 thick and centred at -0.1, so its top is at the root's y = 0. The root marks
  // the start of the road, which runs along +Z.
  SceneObject& road = Child(root, "Road", {0, -0.1f, p.length / 2});
  road.SetTag(TagsManager::Road);
  road.AddComponent<BoxCollider>().size = {p.width, 0.2f, p.length};
  Shape(road, "Surface", M::Box, {}, {p.width, 0.2f, p.length}, p.color);
  // Lane marks down the middle.
  for (float z = 1; z + 1 < p.length; z += 3) {
    // Here z is measured from the road's start, but the parent is centred on its length, hence the
    // subtraction. A length of 10 gives marks starting at 1, 4 and 7; the first has its middle at
    // 1.75 - 5 = -3.25.
    Shape(road, "Mark", M::Box, {0, 0.105f, z + 0.75f - p.length / 2}, {0.12f, 0.01f, 1.5f}, Color{0.92f, 0.92f, 0.9f, 1},
          true);
  }
  for (float side : {-1.0f, 1.0f}) {
    if (!(side < 0 ? p.leftWall : p.rightWall)) continue;
    // Half the wall's thickness is added so that its inner face lies on the road's edge and the
    // full width stays free. BuildWall adds the offset along the length itself, so z stays 0 here.
    BuildWall(Child(root, side < 0 ? "Wall Left" : "Wall Right", {side * (p.width / 2 + kWallThickness / 2), 0, 0}),
              p.length);
  }
}

SceneTemplate Make(std::string name, Vec3 position, float yaw, std::function<void(SceneObject&)> build) {
  return SceneTemplate{std::move(name), position, Yaw(yaw), std::move(build)};
}

}  // namespace

SceneTemplate MoneyTemplate(const MoneyParams& p) { return Make("Money", p.position, 0, BuildMoney); }

// The builder is kept in the returned template and can run after `p` is gone, so the lambda copies
// what it needs. The other templates do the same; capturing by reference would leave it dangling.
SceneTemplate GreenGateTemplate(const GateParams& p) {
  return Make("Green Gate", p.position, p.yaw, [w = p.width](SceneObject& root) { BuildGate(root, w, true); });
}

SceneTemplate RedGateTemplate(const GateParams& p) {
  return Make("Red Gate", p.position, p.yaw, [w = p.width](SceneObject& root) { BuildGate(root, w, false); });
}

SceneTemplate ObstacleTemplate(const ObstacleParams& p) {
  return Make("Obstacle", p.position, p.yaw, [s = p.size](SceneObject& root) { BuildObstacle(root, s); });
}

SceneTemplate EnemyTemplate(const EnemyParams& p) {
  // The root stays unmoved and unturned because the start and end points are placed relative to
  // it: a position here would shift the whole patrol. The yaw is applied to the enemy inside
  // BuildEnemy.
  return Make("Enemy Patrol", {}, 0, [p](SceneObject& root) { BuildEnemy(root, p); });
}

SceneTemplate CasinoTemplate(const CasinoParams& p) {
  return Make("Casino", p.position, p.yaw, [w = p.width](SceneObject& root) { BuildCasino(root, w); });
}

SceneTemplate LeftTurnMarkerTemplate(const TurnMarkerParams& p) {
  return Make("Turn Left", p.position, p.yaw, [w = p.width](SceneObject& root) { BuildTurnMarker(root, w, false); });
}

SceneTemplate RightTurnMarkerTemplate(const TurnMarkerParams& p) {
  return Make("Turn Right", p.position, p.yaw, [w = p.width](SceneObject& root) { BuildTurnMarker(root, w, true); });
}

SceneTemplate RaysTemplate(const RaysParams& p) {
  return Make("Rays", p.position, p.yaw, [r = p.radius, c = p.color](SceneObject& root) { BuildRays(root, r, c); });
}

SceneTemplate RotatorTemplate(const RotatorParams& p) {
  return Make("Rotator", p.position, 0, [p](SceneObject& root) {
    // The size, the mesh and the rotation all go on the root itself, so the mesh turns about the
    // template's position.
    root.transform().SetLocalScale(p.size);
    root.AddComponentWith<MeshRenderer>([&](MeshRenderer& r) {
      r.mesh = p.mesh;
      r.material.color = p.color;
    });
    root.AddComponentWith<ObjectRotateControl>([&](ObjectRotateControl& r) {
      r._isLoop = p.loop;
      r._rotateValue = p.rotateValue;
      r._rotateSpeed = p.rotateSeconds;
    });
  });
}

SceneTemplate DecorationTemplate(const DecorationParams& p) {
  return Make("Decoration", p.position, p.yaw, [p](SceneObject& root) {
    // Rests the shape on the ground. For cylinders and capsules size.y is half the height, for the
    // other solids the whole: with a size.y of 0.5 a box is lifted by 0.25 and a cylinder by 0.5.
    // A plane has no height to lift.
    const float lift = p.mesh == M::Plane ? 0.0f : (p.mesh == M::Cylinder || p.mesh == M::Capsule ? p.size.y : p.size.y / 2);
    Shape(root, "Shape", p.mesh, {0, lift, 0}, p.size, p.color);
  });
}

SceneTemplate FinishTemplate(const FinishParams& p) {
  return Make("Finish", p.position, p.yaw, [w = p.width](SceneObject& root) { BuildFinish(root, w); });
}

SceneTemplate RoadTemplate(const RoadParams& p) {
  return Make("Road Piece", p.position, p.yaw, [p](SceneObject& root) { BuildRoad(root, p); });
}

SceneTemplate WallTemplate(const WallParams& p) {
  // The position is the wall's starting end, not its middle, and the yaw swings the wall about
  // that end.
  return Make("Wall Piece", p.position, p.yaw, [length = p.length](SceneObject& root) { BuildWall(root, length); });
}
