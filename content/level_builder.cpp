// The level builder.
#include "content/level_builder.h"

#include <algorithm>
#include <vector>

#include "content/course_objects.h"
#include "content/course_path.h"
#include "content/level_rules.h"
#include "content/runner_kit.h"
#include "platform/core/core.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/world_look.h"

namespace {

constexpr float kRoadBehind = 12;  // road laid behind the start, under the camera that follows the runner

Color Darker(Color c, float f) { return Color{c.r * f, c.g * f, c.b * f, c.a}; }

// Every shape of a copied template in one colour (the wall templates come in grey).
void Paint(SceneObject& object, Color color) {
  for (MeshRenderer* r : object.GetComponentsInChildren<MeshRenderer>(true)) r->material.color = color;
}

class CourseBuilder {
 public:
  CourseBuilder(SceneObject& root, const LevelData& level)
      : root_(root), level_(level), path_(level), half_(level.HalfWidth()) {}

  void Build() {
    RunnerKitParams kit;
    kit.start = path_.At(kRunnerStart).position;
    kit.yaw = 0;
    kit.meter = level_.startMoney;
    kit.balance = level_.balance;
    kit.route = Route();
    AddRunnerKit(root_, kit);
    AddLook();
    const auto& segments = path_.segments();
    for (size_t i = 0; i < segments.size(); ++i) LayPiece(segments[i], i == 0, i + 1 == segments.size());
    for (const CourseCorner& c : path_.corners()) LayTurnMarker(c);
    for (const LevelObject& o : level_.objects) Place(o);
  }

 private:
  SceneObject& Put(const SceneTemplate& t) { return root_.scene().Instantiate(t, &root_.transform()); }

  // The centre line from the runner's start over every corner to the finish (the road's end
  // when there is none).
  std::vector<Vec3> Route() const {
    float finish = path_.length();
    for (const LevelObject& o : level_.objects) {
      if (o.kind == LevelObjectKind::Finish) finish = o.distance;
    }
    std::vector<Vec3> route{path_.At(kRunnerStart).position};
    for (const CourseCorner& c : path_.corners()) {
      if (c.distance > kRunnerStart && c.distance < finish) route.push_back(path_.At(c.distance).position);
    }
    route.push_back(path_.At(finish).position);
    return route;
  }

  void AddLook() {
    const LevelColors& c = level_.colors;
    root_.AddComponentWith<WorldLook>([&c](WorldLook& look) {
      look.skyTop = c.sky;
      look.skyHorizon = Color::Lerp(c.sky, Color::White(), 0.65f);
      look.ground = c.ground;
      look.groundDetail = Darker(c.ground, 0.88f);
    });
  }

  // A wall along a segment on one side (-1 left, +1 right), from `from` to `to` along it.
  void SideWall(const CourseSegment& s, float side, float from, float to) {
    // `from` may be negative, which starts the wall before the segment. The half thickness keeps
    // the inner face on the road's edge.
    const Vec3 start = s.start + s.forward * from + s.right * (side * (half_ + kWallThickness / 2));
    Paint(Put(WallTemplate({.position = start, .yaw = s.yaw, .length = to - from})), level_.colors.wall);
  }

  // A wall across the road at `at` along a segment, covering the side walls' ends.
  void CrossWall(const CourseSegment& s, float at) {
    const float reach = half_ + kWallThickness;
    // The wall runs along the segment's right, hence yaw + 90 and a start at the far left. For a
    // road 6 wide it starts at -3.5 and is 7 long, with its near face exactly at `at`.
    const Vec3 start = s.start + s.forward * (at + kWallThickness / 2) - s.right * reach;
    Paint(Put(WallTemplate({.position = start, .yaw = s.yaw + 90, .length = 2 * reach})), level_.colors.wall);
  }

  // The road of one piece and its walls. The corner square belongs to the piece before it; at a
  // corner the inner wall stops short of it and the outer wall closes it. The first piece reaches
  // back behind the start, the last one ends in a wall across.
  void LayPiece(const CourseSegment& s, bool first, bool last) {
    // With a width of 6, a piece of length 20 that ends in a turn is paved to 23 and the next one
    // begins at 3, so the corner square is laid once and the two surfaces don't overlap.
    const float roadFrom = s.turnIn != TurnSide::None ? half_ : (first ? -kRoadBehind : 0);
    const float roadTo = s.length + (s.turnOut != TurnSide::None ? half_ : 0);
    // The road template's own walls would be as long as the road on both sides. Corners need a
    // different length on each side, so SideWall lays them instead.
    Put(RoadTemplate({.position = s.start + s.forward * roadFrom,
                      .yaw = s.yaw,
                      .length = roadTo - roadFrom,
                      .width = level_.width,
                      .leftWall = false,
                      .rightWall = false,
                      .color = level_.colors.road}));
    for (float side : {-1.0f, 1.0f}) {
      const bool rightSide = side > 0;
      // Where there is no corner, walls run one thickness past the piece, so neighbours overlap
      // without a gap and the last ones reach the outer face of the cross wall.
      float from = first ? -kRoadBehind : -kWallThickness, to = s.length + kWallThickness;
      if (s.turnIn != TurnSide::None) {
        const bool inner = (s.turnIn == TurnSide::Right) == rightSide;
        // At width 6 the inner wall starts at 3.5, just past the end of the previous inner wall.
        // The outer one starts at -3 and so closes the far end of the old road.
        from = inner ? half_ + kWallThickness : -half_;
      }
      if (s.turnOut != TurnSide::None) {
        const bool inner = (s.turnOut == TurnSide::Right) == rightSide;
        to = inner ? s.length - half_ : s.length + half_ + kWallThickness;
      }
      SideWall(s, side, from, to);
    }
    if (last) CrossWall(s, s.length);
  }

  // The runner starts its turn kTurnOffset before the corner, so it comes out on the new
  // piece's centre line.
  void LayTurnMarker(const CourseCorner& c) {
    // The index can't fall below 0, because CoursePath records corners only from the second piece
    // on. The marker takes the yaw of the piece the runner arrives on.
    const CourseSegment& before = path_.segments()[static_cast<size_t>(c.piece) - 1];
    const TurnMarkerParams p{.position = path_.At(c.distance - kTurnOffset).position, .yaw = before.yaw,
                             .width = level_.width};
    Put(c.side == TurnSide::Right ? RightTurnMarkerTemplate(p) : LeftTurnMarkerTemplate(p));
  }

  void Place(const LevelObject& o) {
    const CoursePoint at = path_.At(o.distance, o.offset);
    const Vec3 up{0, o.height, 0};
    switch (o.kind) {
      case LevelObjectKind::Money:
        for (int k = 0; k < o.count; ++k) {
          Put(MoneyTemplate({.position = path_.At(o.distance + static_cast<float>(k) * o.step, o.offset).position}));
        }
        break;
      case LevelObjectKind::Gates: {
        // Each gate fills its half of the road but for a gap along the middle that is wider than
        // the runner: running down the seam takes neither gate rather than both.
        const float green = o.green == Side::Left ? -1.0f : 1.0f;
        const float inner = kGatePairGap / 2, outer = half_ - kGateWallClearance;
        const float middle = (inner + outer) / 2, width = outer - inner;
        Put(GreenGateTemplate({.position = path_.At(o.distance, green * middle).position, .yaw = at.yaw, .width = width}));
        Put(RedGateTemplate({.position = path_.At(o.distance, -green * middle).position, .yaw = at.yaw, .width = width}));
        break;
      }
      case LevelObjectKind::Obstacle:
        Put(ObstacleTemplate({.position = at.position, .yaw = at.yaw, .size = {o.width, 1, 0.5f}}));
        break;
      case LevelObjectKind::Enemy:
        Put(EnemyTemplate({.start = at.position,
                           .end = path_.At(o.distance, o.patrolTo.value_or(o.offset)).position,
                           .moving = o.patrolTo.has_value(),
                           .yaw = at.yaw}));
        break;
      case LevelObjectKind::Casino:
        // The template stands on its front edge; the level places its middle.
        Put(CasinoTemplate({.position = path_.At(o.distance - kCasinoDepth / 2, o.offset).position,
                            .yaw = at.yaw,
                            .width = o.width}));
        break;
      case LevelObjectKind::Rays:
        Put(RaysTemplate({.position = at.position + up, .yaw = at.yaw, .radius = 1.5f, .color = level_.colors.decoration}));
        break;
      case LevelObjectKind::Rotator:
        Put(RotatorTemplate({.position = at.position + up, .size = {0.8f, 0.8f, 0.8f}, .color = level_.colors.decoration}));
        break;
      case LevelObjectKind::Decoration:
        for (int k = 0; k < o.count; ++k) {
          const CoursePoint p = path_.At(o.distance + static_cast<float>(k) * o.step, o.offset);
          Put(DecorationTemplate({.position = p.position + up,
                                  .yaw = p.yaw,
                                  .size = {0.7f, 0.7f, 0.7f},
                                  .mesh = PrimitiveMesh::Sphere,
                                  .color = level_.colors.decoration}));
        }
        break;
      case LevelObjectKind::Finish:
        Put(FinishTemplate({.position = at.position, .yaw = at.yaw, .width = level_.width}));
        break;
    }
  }

  SceneObject& root_;
  const LevelData& level_;
  CoursePath path_;
  float half_;
};

}  // namespace

void BuildLevel(SceneObject& root, const LevelData& level) { CourseBuilder(root, level).Build(); }

// `level` must not be null, as its name is read at once. The build function shares ownership, so
// the data lives as long as any copy of the template.
SceneTemplate LevelTemplate(std::shared_ptr<const LevelData> level) {
  SceneTemplate t;
  t.name = level->name;
  t.position = {};
  t.rotation = Quat::Identity();
  t.build = [level](SceneObject& root) { BuildLevel(root, *level); };
  return t;
}

std::vector<SceneTemplate> LevelTemplates(const std::vector<LevelData>& levels) {
  std::vector<SceneTemplate> templates;
  templates.reserve(levels.size());
  // Each level is copied into its own shared object, so the caller may drop or change the vector
  // afterwards.
  for (const LevelData& level : levels) templates.push_back(LevelTemplate(std::make_shared<const LevelData>(level)));
  return templates;
}

// Gives back the index of the first scene registered here, or -1 for an empty list.
int RegisterLevelScenes(Engine& engine, const std::vector<LevelData>& levels) {
  int first = -1;
  for (const LevelData& level : levels) {
    const SceneTemplate t = LevelTemplate(std::make_shared<const LevelData>(level));
    const int index = engine.RegisterScene(level.name, [t](Scene& scene) { scene.Instantiate(t); });
    if (first < 0) first = index;
  }
  return first;
}
