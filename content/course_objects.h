// Course objects: one template per kind of thing on a course, each with its contact tag, its
// collider and its components, drawn from primitives. Level builders place them with
//   scene.Instantiate(MoneyTemplate({.position = {0, 0, 20}}), &levelRoot.transform());
// Positions are in the level's space (a level root stands at the origin), on the road's
// surface (y = 0); `yaw` turns an object about the vertical axis in degrees (0: facing the
// run's starting direction, +Z; positive turns towards +X). The road is 6 units wide.
#pragma once

#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"

// A stack of green banknotes that spins and bobs; tag "Money".
struct MoneyParams {
  Vec3 position{};
};
SceneTemplate MoneyTemplate(const MoneyParams& p);

// A frame across (part of) the road with a sign, "+" on the green one and "-" on the red one;
// the tagged trigger ("GreenGate" / "RedGate") is a child of the gate object, so a contact takes
// the whole gate away. A gate pair shares the road with a gap between its gates (kGatePairGap).
struct GateParams {
  Vec3 position{};   // the middle of the gate's opening, on the road
  float yaw = 0;
  float width = 2.8f;
};
SceneTemplate GreenGateTemplate(const GateParams& p);
SceneTemplate RedGateTemplate(const GateParams& p);

// A striped barrier; tag "Obstacle" on its trigger, a child, so that a contact takes the trigger
// away and the barrier falls over (KnockOver). `size` is its box (across, up, along).
struct ObstacleParams {
  Vec3 position{};
  float yaw = 0;
  Vec3 size{1.8f, 1.0f, 0.5f};
};
SceneTemplate ObstacleTemplate(const ObstacleParams& p);

// A figure in the rival's colours that walks from `start` to `end` and back (3 s each way),
// facing where it goes, until the runner reaches it; tag "Enemy". A non-moving enemy stands at
// `start` facing the runner's approach (yaw 180 + `yaw`).
struct EnemyParams {
  Vec3 start{};
  Vec3 end{};
  bool moving = true;
  float yaw = 0;     // only for a standing enemy
};
SceneTemplate EnemyTemplate(const EnemyParams& p);

// A small building with a lit sign; tag "Casino". Its trigger covers the front of the building.
struct CasinoParams {
  Vec3 position{};   // the middle of its front, on the road
  float yaw = 0;
  float width = 2.6f;
};
SceneTemplate CasinoTemplate(const CasinoParams& p);
// The most of the view's height the casino's name in lights takes: nearer, it fades out.
inline constexpr float kCasinoNameShare = 0.07f;

// An arrow on the road and a trigger across it; tags "ChangeL" / "ChangeR". The runner starts
// its 90-degree turn with its middle on `position` (see kTurnOffset for where it comes out).
struct TurnMarkerParams {
  Vec3 position{};
  float yaw = 0;     // the direction the runner arrives in
  float width = 6;
};
SceneTemplate LeftTurnMarkerTemplate(const TurnMarkerParams& p);
SceneTemplate RightTurnMarkerTemplate(const TurnMarkerParams& p);

// A fan of light rays that turns about its own forward axis (a decoration behind the finish or
// a prize); no collider.
struct RaysParams {
  Vec3 position{};
  float yaw = 0;
  float radius = 4;
  Color color{1.0f, 0.93f, 0.55f, 1};
};
SceneTemplate RaysTemplate(const RaysParams& p);

// A decoration that turns by `rotateValue` every `rotateSeconds` (forever when `loop`); no
// collider.
struct RotatorParams {
  Vec3 position{};
  Vec3 size{1, 1, 1};
  Vec3 rotateValue{0, 360, 0};
  float rotateSeconds = 4;
  bool loop = true;
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Color color{0.98f, 0.78f, 0.2f, 1};
};
SceneTemplate RotatorTemplate(const RotatorParams& p);

// A still primitive (scenery); no collider. `position` is the bottom middle of the shape.
struct DecorationParams {
  Vec3 position{};
  float yaw = 0;
  Vec3 size{1, 1, 1};
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Color color = Color::White();
};
SceneTemplate DecorationTemplate(const DecorationParams& p);

// A chequered arch across the road with rays behind it; tag "Finish".
struct FinishParams {
  Vec3 position{};
  float yaw = 0;
  float width = 6;
};
SceneTemplate FinishTemplate(const FinishParams& p);

// A straight piece of road from `position` (the middle of its start edge) along `yaw` for
// `length`, tagged "Road", with a wall on the wall layer along each side (the runner steers
// only between walls). A side whose wall is left out can be bounded by a WallTemplate of
// another length, for corners.
struct RoadParams {
  Vec3 position{};
  float yaw = 0;
  float length = 20;
  float width = 6;
  bool leftWall = true;
  bool rightWall = true;
  Color color{0.55f, 0.56f, 0.58f, 1};
};
SceneTemplate RoadTemplate(const RoadParams& p);

// A wall on the wall layer, 0.5 thick and 1 high, from `position` (the middle of its start
// face, on the road) along `yaw` for `length`.
struct WallParams {
  Vec3 position{};
  float yaw = 0;
  float length = 10;
};
SceneTemplate WallTemplate(const WallParams& p);

// A turn marker makes the runner travel a quarter circle: it leaves the turn 3.03 units further
// along its old direction and 3.03 units to the side of the turn, heading the new way.
inline constexpr float kTurnOffset = 3.03f;
// How thick the walls beside the road are.
inline constexpr float kWallThickness = 0.5f;
// A gate pair leaves this gap between its two gates, wider than the runner (0.8), so that no
// line across the road touches both; each gate stops this short of its wall.
inline constexpr float kGatePairGap = 1.0f;
inline constexpr float kGateWallClearance = 0.05f;
