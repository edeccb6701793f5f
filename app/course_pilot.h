// CoursePilot: steers the runner through a level with the same finger a player uses: it puts a
// finger down, starts the run with a drag and then drags left and right. Each frame it looks at
// what a player sees ahead (money, gates, hazards, with the enemies' patrols) and the walls
// beside the runner, plans a line through the next few rows of objects that the runner can
// reach, and drags towards the first point of that line. It keeps where the course's objects
// stand, so that a frame looks closely only at what is near the road ahead.
//
// Style Play collects money and good gates and keeps clear of hazards; style Reckless steers into
// the hazards (red gates, obstacles, enemies, casinos) and away from everything that pays.
// After a win or a loss the pilot lifts its finger and waits for the next runner. A pilot with a
// person's limits (human_pilot.h) sees and steers through the hooks below.
#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/vec.h"

class BoxCollider;
class Enemy;
class LevelController;
class Player;
class SceneObject;

class CoursePilot {
 public:
  enum class Style { Play, Reckless };

  // How a sighting counts in the plan: a lane scores `gain` while the gap between the runner
  // there and the sighting is below `touch` (negative: it must overlap that deep).
  struct Weight {
    float touch, gain;
  };
  // What the pilot makes of the course.
  struct Judgement {
    float horizon = 20;   // how far ahead it looks
    float planSpeed = 8;  // sideways units per second the plan counts on
    Weight money, gate, hazard;
  };
  static Judgement JudgementOf(Style style);

  explicit CoursePilot(Style style) : judgement_(JudgementOf(style)) {}
  virtual ~CoursePilot();
  CoursePilot(const CoursePilot&) = delete;
  CoursePilot& operator=(const CoursePilot&) = delete;

  // Called before every frame.
  void BeforeFrame();

  // Lifts the finger (another player needs the screen); the pilot puts it down again when the
  // run goes on.
  void Lift();

  // The runner it steers, once it has found it.
  Player* runner() const { return player_.Get(); }

 protected:
  // This frame's steering towards the planned line, `error` units to the runner's right, with
  // `left` units of room to the left wall: drags at a speed that follows the error.
  virtual void Steer(float error, float left);
  // While the runner turns at a corner: the finger holds still.
  virtual void Hold() { Drag(0); }
  // Frames of a new level before the finger goes down.
  virtual int SettleFrames() { return 30; }
  // Moves the finger `dx` pixels sideways (0: a drag without sideways movement, which keeps the
  // runner still); back to the middle of the screen near an edge.
  void Drag(float dx);

  Judgement judgement_;

 private:
  enum class Kind { Money, GoodGate, Hazard };
  struct Watched {
    Ref<SceneObject> object;
    Ref<BoxCollider> box;
    Kind kind;
    Ref<Enemy> enemy;
    bool walks;         // an enemy when collected: looked at every frame
    Vec3 lastPosition;  // enemies: where it was in the frame before, for its walking direction
    bool seen = false;
    // To pass over it cheaply while it is far from the road ahead: the box's world centre when
    // last looked at (kept for everything but enemies), a bound of its half extents across and
    // along whichever way it is turned, and how far its centre lies from the object's position.
    Vec3 centre{};
    float reach = 0;
    float offset = 0;
  };
  // What lies ahead, in the runner's frame: x across (right positive), z along.
  struct Sighting {
    Kind kind;
    float x, z, halfX, halfZ;
  };

  // A row of sightings across the road; its lane scores are in scores_ from `first` on.
  struct Row {
    float enter, exit;
    size_t first;
  };

  void Restart(Player& player);
  void CollectCourse();
  static bool Gone(const Watched& w);
  void Remember(Watched& w);
  // Fills ahead_ with what lies ahead between the walls `left` and `right` of the runner.
  void LookAhead(const Player& player, float speed, float left, float right);
  float Plan(float left, float right, float speed);

  Ref<LevelController> level_;
  Ref<Player> player_;
  std::vector<Watched> watched_;
  size_t refreshAt_ = 0;  // the next object whose kept centre is taken again
  // Kept from frame to frame, so that a steady frame allocates nothing.
  std::vector<Sighting> ahead_, sorted_;
  std::vector<Row> rows_;
  std::vector<float> scores_, value_, next_, penalty_;
  std::vector<int> queue_;
  int waited_ = 0;
  bool pressed_ = false;
  bool done_ = false;
  Vec2 finger_;
  float wiggle_ = 1;
};
