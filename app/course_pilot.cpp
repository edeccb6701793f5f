// The course pilot: sightings ahead, a line planned through them, and the finger that follows it.
#include "app/course_pilot.h"

#include <algorithm>
#include <cmath>

#include "game/level_controller.h"
#include "gameplay/enemy.h"
#include "gameplay/player.h"
#include "gameplay/tags_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/pointer.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/canvas.h"

namespace {

constexpr float kRunnerHalf = 0.4f;    // the runner's collider, across and along
constexpr size_t kMaxRows = 8;
constexpr float kLaneStep = 0.1f;
constexpr float kWallMargin = 0.6f;    // the runner's middle stays this far from a wall
constexpr float kRowDepth = 0.9f;      // sightings closer than this along the road form a row
constexpr float kEnemyWalk = 3;        // seconds an enemy takes from one end to the other

// Distance to the wall on one side, 0 without one.
float Room(const Player& player, Vec3 direction) {
  RayHit hit;
  const Vec3 origin = player.transform().position() + Vec3{0, 0.5f, 0};
  if (!Physics::Raycast(origin, direction, hit, Physics::kUnlimited, player.wallLayerMask, TriggerHits::Ignore)) return 0;
  return hit.distance;
}
constexpr float kBeyondWall = 0.5f;    // sightings reaching this far past a wall still count
// The objects other than enemies stand still but for money's bob and spin; their kept centres
// are taken again within kRefreshFrames frames, and an object that moved
// less than kDrift since is still seen as soon as it comes near (for enemies, whose position is
// taken every frame, kDrift is what the rounding of their bounds may need).
constexpr float kDrift = 0.5f;
constexpr size_t kRefreshFrames = 30;

// A point walking back and forth between 0 and `length` at `speed`, from `s` going `dir`, after t.
float PingPong(float s, float dir, float speed, float length, float t) {
  if (length <= 0) return 0;
  float p = std::fmod(s + dir * speed * t, 2 * length);
  if (p < 0) p += 2 * length;
  return p <= length ? p : 2 * length - p;
}

}  // namespace

CoursePilot::Judgement CoursePilot::JudgementOf(Style style) {
  if (style == Style::Reckless) return {20, 8, {0.1f, -1}, {0.2f, -5}, {-0.25f, 10}};
  return {20, 8, {-0.15f, 1}, {-0.2f, 4}, {0.3f, -100}};
}

CoursePilot::~CoursePilot() {
  if (pressed_) Pointer::Release();  // no finger is left on the screen for whoever comes next
}

void CoursePilot::Lift() {
  if (pressed_) Pointer::Release();
  pressed_ = false;
  waited_ = 0;
}

void CoursePilot::Restart(Player& player) {
  player_ = &player;
  waited_ = 0;
  done_ = false;
  if (pressed_) Pointer::Release();
  pressed_ = false;
  CollectCourse();
}

void CoursePilot::CollectCourse() {
  watched_.clear();
  const std::pair<const std::string*, Kind> tags[] = {
      {&TagsManager::Money, Kind::Money},     {&TagsManager::GreenGate, Kind::GoodGate},
      {&TagsManager::RedGate, Kind::Hazard},  {&TagsManager::Obstacle, Kind::Hazard},
      {&TagsManager::Enemy, Kind::Hazard},    {&TagsManager::Casino, Kind::Hazard},
  };
  for (const auto& [tag, kind] : tags) {
    for (SceneObject* o : Engine::Current().FindAllWithTag(*tag)) {
      BoxCollider* box = o->GetComponent<BoxCollider>();
      if (!box) continue;
      Enemy* enemy = o->GetComponent<Enemy>();
      Watched& w = watched_.emplace_back(Watched{o, box, kind, enemy, enemy != nullptr, o->transform().position()});
      Remember(w);
    }
  }
  refreshAt_ = 0;
}

bool CoursePilot::Gone(const Watched& w) {
  const SceneObject* o = w.object.Get();
  const BoxCollider* box = w.box.Get();
  return !o || !o->activeInHierarchy() || !box || !box->inPhysics();
}

void CoursePilot::Remember(Watched& w) {
  const Transform& t = w.object.Get()->transform();
  const BoxCollider& box = *w.box.Get();
  w.centre = t.TransformPoint(box.center);
  w.offset = (w.centre - t.position()).Length();
  const Vec3 scale = t.lossyScale();
  // Across or along any way: |a.d| hx + |b.d| hz for unit d and orthogonal unit a, b is at most
  // the length of (hx, hz).
  const float hx = box.size.x * scale.x / 2, hz = box.size.z * scale.z / 2;
  w.reach = std::sqrt(hx * hx + hz * hz);
}

void CoursePilot::BeforeFrame() {
  LevelController* level = LevelController::Instance;
  if (!level) return;
  if (level_.Get() != level) {
    // A new level: its runner is looked for from the next frame on, when the old one is gone.
    level_ = level;
    player_ = {};
    if (pressed_) Pointer::Release();
    pressed_ = false;
    return;
  }
  if (!player_) {
    Player* found = Engine::Current().FindComponent<Player>();
    if (!found) return;
    Restart(*found);
  }
  Player& player = *player_.Get();
  if (level->win || level->lose) {
    if (pressed_) Pointer::Release();
    pressed_ = false;
    done_ = true;
    return;
  }
  if (done_) return;
  if (!pressed_) {
    if (++waited_ < SettleFrames()) return;
    const Vec2 screen = Canvas::ScreenSize();
    finger_ = {screen.x * 0.5f, screen.y * 0.5f};
    Pointer::Press(finger_);
    pressed_ = true;
    return;
  }

  // While the runner turns at a corner the view swings round: hold still until it runs straight.
  const float yaw = player.transform().eulerAngles().y;
  const float offAxis = std::fabs(yaw / 90 - std::round(yaw / 90)) * 90;
  if (offAxis > 0.5f) {
    Hold();
    return;
  }
  const Transform& t = player.transform();
  const float speed = player.moveSpeed > 0 ? player.moveSpeed : 5;
  const float left = Room(player, -t.right()), right = Room(player, t.right());
  LookAhead(player, speed, left, right);
  // The sideways offset to steer towards (runner's right positive).
  Steer(Plan(left, right, speed), left);
}

void CoursePilot::Steer(float error, float) {
  // Sideways speed towards the target, as a drag: one physics step moves the runner by
  // 0.01 units per pixel of the drag.
  if (std::fabs(error) <= 0.05f) {
    Drag(0);
    return;
  }
  const float unitsPerSecond = std::clamp(error * 10, -15.0f, 15.0f);
  float pixels = unitsPerSecond * 2;
  if (std::fabs(pixels) < 5) pixels = pixels > 0 ? 5 : -5;  // the least drag that steers
  Drag(pixels);
}

void CoursePilot::Drag(float dx) {
  const Vec2 screen = Canvas::ScreenSize();
  if (finger_.x + dx < 10 || finger_.x + dx > screen.x - 10) {
    // Back to the middle of the screen, as a thumb would.
    Pointer::Release();
    finger_ = {screen.x * 0.5f, screen.y * 0.5f};
    Pointer::Press(finger_);
    return;
  }
  if (dx == 0) {
    finger_.y += (wiggle_ = -wiggle_);  // a drag without sideways movement keeps the runner still
  } else {
    finger_.x += dx;
  }
  Pointer::MoveTo(finger_);
}

void CoursePilot::LookAhead(const Player& player, float speed, float left, float right) {
  ahead_.clear();
  const Transform& runner = player.transform();
  const Vec3 origin = runner.position(), R = runner.right(), F = runner.forward();
  for (size_t n = (watched_.size() + kRefreshFrames - 1) / kRefreshFrames; n-- > 0;) {
    if (refreshAt_ >= watched_.size()) refreshAt_ = 0;
    Watched& w = watched_[refreshAt_++];
    if (!w.walks && !Gone(w)) Remember(w);
  }
  size_t kept = 0;
  for (size_t i = 0; i < watched_.size(); ++i) {
    if (!watched_[i].walks) {
      // Far behind, far ahead or beyond the walls by its kept centre: nothing to look at closer.
      const Watched& far = watched_[i];
      const Vec3 rel = far.centre - origin;
      const float x = Vec3::Dot(rel, R), z = Vec3::Dot(rel, F), r = far.reach + kDrift;
      if (z + r + kRunnerHalf < 0 || z - r > judgement_.horizon || x + r < -left - kBeyondWall || x - r > right + kBeyondWall) {
        if (kept != i) watched_[kept] = std::move(watched_[i]);
        ++kept;
        continue;
      }
    }
    // What has been taken, passed through or stopped never comes back: it leaves the list.
    if (Gone(watched_[i])) continue;
    if (kept != i) watched_[kept] = std::move(watched_[i]);
    Watched& w = watched_[kept++];
    SceneObject* o = w.object.Get();
    BoxCollider* box = w.box.Get();
    const Transform& t = o->transform();
    Enemy* walker = w.walks ? w.enemy.Get() : nullptr;
    if (w.walks) {
      // An enemy far behind or far ahead only leaves where it is, for its walking direction
      // (read from its walk: far from the runner it is not placed every frame).
      const Vec3 now = walker ? walker->WalkPosition() : t.position();
      const float z = Vec3::Dot(now - origin, F), r = w.offset + w.reach + kDrift;
      if (z + r + kRunnerHalf < 0 || z - r > judgement_.horizon) {
        w.lastPosition = now;
        w.seen = true;
        continue;
      }
      if (walker) walker->BringUpToDate();
    }
    const Vec3 centre = t.TransformPoint(box->center);
    const Vec3 rel = centre - origin;
    Sighting s{w.kind, Vec3::Dot(rel, R), Vec3::Dot(rel, F), 0, 0};
    const Vec3 scale = t.lossyScale();
    const float hx = std::fabs(box->size.x * scale.x) / 2, hz = std::fabs(box->size.z * scale.z) / 2;
    const Vec3 ax = t.right(), az = t.forward();
    s.halfX = std::fabs(Vec3::Dot(ax, R)) * hx + std::fabs(Vec3::Dot(az, R)) * hz;
    s.halfZ = std::fabs(Vec3::Dot(ax, F)) * hx + std::fabs(Vec3::Dot(az, F)) * hz;
    if (!w.walks) {
      w.centre = centre;
      w.reach = std::sqrt(hx * hx + hz * hz);
      if (s.z + s.halfZ + kRunnerHalf >= 0 && s.z - s.halfZ <= judgement_.horizon) ahead_.push_back(s);
      continue;
    }
    const Vec3 now = t.position();
    w.offset = (centre - now).Length();
    w.reach = std::sqrt(hx * hx + hz * hz);
    const Vec3 before = w.lastPosition;
    const bool seenBefore = w.seen;
    w.lastPosition = now;
    w.seen = true;
    if (s.z + s.halfZ + kRunnerHalf < 0 || s.z - s.halfZ > judgement_.horizon) continue;

    if (const Enemy* enemy = w.enemy.Get()) {
      // Where the enemy will be while the runner passes it: along its patrol, from where it is
      // and the way it walks; the whole patrol while the way is not known yet.
      const SceneObject* a = enemy->startPoint.Get();
      const SceneObject* b = enemy->endPoint.Get();
      if (enemy->moving && a && b) {
        const Vec3 pa = a->transform().position(), pb = b->transform().position();
        const Vec3 along = pb - pa;
        const float length = along.Length();
        if (length > 0.01f) {
          const Vec3 unit = along * (1 / length);
          const float at = Vec3::Dot(now - pa, unit);
          const float moved = Vec3::Dot(now - before, unit);
          const float tEnter = std::max(0.0f, (s.z - s.halfZ - kRunnerHalf) / speed);
          const float tExit = std::max(0.0f, (s.z + s.halfZ + kRunnerHalf) / speed);
          float lo = 1e9f, hi = -1e9f;
          for (int i = 0; i <= 6; ++i) {
            const float time = tEnter + (tExit - tEnter) * static_cast<float>(i) / 6;
            float p;
            if (seenBefore && std::fabs(moved) > 1e-5f) {
              p = PingPong(at, moved > 0 ? 1.0f : -1.0f, length / kEnemyWalk, length, time);
            } else {
              p = i % 2 ? 0 : length;  // unknown way: both ends
            }
            const float x = Vec3::Dot(pa + unit * p - origin, R);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
          }
          s.x = (lo + hi) / 2;
          s.halfX = (hi - lo) / 2 + s.halfX;
        }
      }
    }
    ahead_.push_back(s);
  }
  watched_.erase(watched_.begin() + static_cast<std::ptrdiff_t>(kept), watched_.end());
}

float CoursePilot::Plan(float left, float right, float speed) {
  float uMin = -left + kWallMargin, uMax = right - kWallMargin;
  if (uMax < uMin) uMin = uMax = (uMin + uMax) / 2;
  const int lanes = static_cast<int>((uMax - uMin) / kLaneStep) + 1;
  const size_t width = static_cast<size_t>(lanes);
  const float centre = (right - left) / 2;
  auto laneAt = [&](int k) { return uMin + kLaneStep * static_cast<float>(k); };

  // Rows of sightings along the road, nearest first.
  // Only what stands between the walls: the course's other pieces can lie ahead too.
  sorted_.clear();
  for (const Sighting& s : ahead_) {
    if (s.x + s.halfX > -left - kBeyondWall && s.x - s.halfX < right + kBeyondWall) sorted_.push_back(s);
  }
  std::sort(sorted_.begin(), sorted_.end(), [](const Sighting& a, const Sighting& b) { return a.z < b.z; });
  rows_.clear();
  scores_.clear();
  float rowStart = -1e9f;
  for (const Sighting& s : sorted_) {
    if (rows_.empty() || s.z - rowStart > kRowDepth) {
      if (rows_.size() == kMaxRows) break;
      rows_.push_back(Row{1e9f, -1e9f, scores_.size()});
      scores_.resize(scores_.size() + width, 0.0f);
      rowStart = s.z;
    }
    Row& row = rows_.back();
    const bool hazard = s.kind == Kind::Hazard;
    const float reach = hazard ? s.halfZ + kRunnerHalf + 0.05f : 0;
    row.enter = std::min(row.enter, s.z - reach);
    row.exit = std::max(row.exit, s.z + reach);
    const Weight& weight = hazard ? judgement_.hazard : s.kind == Kind::Money ? judgement_.money : judgement_.gate;
    const float touch = weight.touch, gain = weight.gain;
    // The lanes that score lie side by side (the gap grows both ways from the sighting): from
    // a guess with a lane to spare on each side, the ends are found by the exact test.
    auto touches = [&](int k) { return std::fabs(laneAt(k) - s.x) - s.halfX - kRunnerHalf < touch; };
    const float span = std::max(0.0f, s.halfX + kRunnerHalf + touch);
    const float from = std::floor((s.x - span - uMin) / kLaneStep) - 1, to = std::ceil((s.x + span - uMin) / kLaneStep) + 1;
    if (!(from <= to) || to < 0 || from > static_cast<float>(lanes - 1)) continue;
    int k0 = std::max(0, static_cast<int>(from)), k1 = std::min(lanes - 1, static_cast<int>(std::min(to, 1e9f)));
    while (k0 <= k1 && !touches(k0)) ++k0;
    while (k1 >= k0 && !touches(k1)) --k1;
    float* score = &scores_[row.first];
    for (int k = k0; k <= k1; ++k) score[k] += gain;
  }
  if (rows_.empty()) return std::clamp(centre, uMin, uMax);
  penalty_.resize(width);
  for (int k = 0; k < lanes; ++k) penalty_[static_cast<size_t>(k)] = 0.01f * std::fabs(laneAt(k) - centre);
  for (const Row& row : rows_) {
    for (size_t k = 0; k < width; ++k) scores_[row.first + k] -= penalty_[k];
  }

  // Best total from each lane of a row on, going back from the farthest row. Between two rows
  // the runner can cross as far as the plan's sideways speed takes it in the time between.
  auto window = [&](float from, float to) {
    const float time = std::max(0.0f, to - from) / speed;
    return std::max(1, static_cast<int>(judgement_.planSpeed * time / kLaneStep));
  };
  // Only the first row's lanes the runner reaches from where it is are needed of it.
  const int here = std::clamp(static_cast<int>(std::lround((0 - uMin) / kLaneStep)), 0, lanes - 1);
  const int reach = rows_.front().enter > 0 ? window(0, rows_.front().enter) : 1;
  const int first = std::max(0, here - reach), last = std::min(lanes - 1, here + reach);
  value_.assign(scores_.begin() + static_cast<std::ptrdiff_t>(rows_.back().first),
                scores_.begin() + static_cast<std::ptrdiff_t>(rows_.back().first + width));
  next_.resize(width);
  queue_.resize(width);
  for (size_t r = rows_.size() - 1; r-- > 0;) {
    const int w = window(rows_[r].exit, rows_[r + 1].enter);
    const float* score = &scores_[rows_[r].first];
    const int k0 = r == 0 ? first : 0, k1 = r == 0 ? last : lanes - 1;
    // The best of the next row within w lanes each way: lanes of the window in a queue, by
    // falling value (each lane goes in once, so the queue never holds more than all of them).
    size_t head = 0, tail = 0;
    int pushed = std::max(0, k0 - w);
    for (int k = k0; k <= k1; ++k) {
      for (; pushed < lanes && pushed <= k + w; ++pushed) {
        while (tail > head && value_[static_cast<size_t>(queue_[tail - 1])] <= value_[static_cast<size_t>(pushed)]) --tail;
        queue_[tail++] = pushed;
      }
      while (queue_[head] < k - w) ++head;
      next_[static_cast<size_t>(k)] = score[k] + value_[static_cast<size_t>(queue_[head])];
    }
    value_.swap(next_);
  }
  // The first row's lane among those the runner reaches from where it is.
  int chosen = here;
  float bestValue = -1e30f;
  for (int k = first; k <= last; ++k) {
    const float v = value_[static_cast<size_t>(k)] - 0.001f * static_cast<float>(std::abs(k - here));
    if (v > bestValue) {
      bestValue = v;
      chosen = k;
    }
  }
  return laneAt(chosen);
}
