// TweenSystem: owns every tween of the engine in a pool of records and advances them once per
// frame, after the routines. Records are reused (no heap work per frame in a steady state) and
// are named by TweenHandle (slot plus generation, so a stale handle never names a newer tween).
// Callbacks may create, change or kill tweens: records are only released after the pass.
#pragma once

#include <cstdint>
#include <memory>
#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

enum class TweenKind : uint8_t { FillAmount, LocalScale, PunchScale, PunchPosition, ShakeRotation, RotateBy,
                                 Callback, Sequence };

struct SequenceEntry {
  uint32_t slot = 0;
  float start = 0;
  bool done = false;  // passed its end going forwards in this loop
};

// One tween. The fields the per-frame pass reads come first, so that a playing tween costs
// few cache lines; callbacks and sequence lists come last.
struct TweenRecord {
  enum class State : uint8_t { Free, Playing, Completed, Killed };

  uint32_t generation = 1;
  State state = State::Free;
  TweenKind kind = TweenKind::Callback;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  bool started = false;  // start values read
  bool hasTarget = false;
  bool fadeOut = true;
  uint32_t parent = 0;   // the owning sequence's slot + 1, 0 when it plays on its own
  uint64_t createdFrame = 0;

  Object* target = nullptr;  // only touched while targetId is alive
  Transform* transform = nullptr;  // the target's transform, for the kinds that move one
  LiveId targetId;

  float duration = 0;
  float inverseDuration = 0;  // 1 / duration for plain tweens (0 for none)
  float delay = 0;
  float waited = 0;      // delay time passed
  int loops = 1;         // -1: endless
  int loopIndex = 0;
  float loopTime = 0;    // time into the current loop, 0..duration

  Vec3 from, to;         // FillAmount: x only; punch: to is the punch; shake: to is the strength
  Vec3 applied;          // RotateBy: the turn already applied
  Quat startRotation;    // ShakeRotation
  int vibrato = 10;
  float elasticity = 1;
  float randomness = 90;
  uint32_t seed = 0;
  int shakeSegment = -1;  // ShakeRotation: the swing whose ends are kept below
  Vec3 shakeFrom, shakeTo;

  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  uint32_t nextFree = 0;
  std::vector<SequenceEntry> entries;  // Sequence: its items by start time of appending
  float lastStart = 0;                 // Sequence: start of the item appended last

  float TotalSeconds() const;  // all loops (infinite for endless)
  // Where a sequence's child shows at `local` seconds into its own loops.
  float ChildDisplay(float local) const;
};

class TweenSystem : public EngineSystem {
 public:
  TweenSystem() = default;
  ~TweenSystem() override = default;

  // The system of the running engine (created on first use).
  static TweenSystem& Current();

  void AfterRoutines() override;

  // A fresh playing record; the reference stays valid until the record is released.
  TweenHandle Create(TweenKind kind, Object* target, float duration, TweenRecord*& record);
  // The record a handle names, while it has not been released; null otherwise.
  TweenRecord* Find(TweenHandle handle);
  // A playing record, or null.
  TweenRecord* FindPlaying(TweenHandle handle);

  void Kill(TweenHandle handle, bool complete);
  int KillTweensOf(LiveId target, bool complete);
  // Hands a tween to a sequence, placed at `atSeconds` of its timeline.
  bool AddToSequence(TweenHandle sequence, TweenHandle tween, float atSeconds);

  size_t playingCount() const;
  size_t poolSize() const { return size_; }
  uint32_t NextSeed() { return seedCounter_ += 0x9E3779B9u; }

 private:
  static constexpr uint32_t kChunkShift = 6;  // 64 records per chunk
  static constexpr uint32_t kChunkMask = (1u << kChunkShift) - 1;
  TweenRecord& At(uint32_t slot) { return chunks_[slot >> kChunkShift][slot & kChunkMask]; }
  const TweenRecord& At(uint32_t slot) const { return chunks_[slot >> kChunkShift][slot & kChunkMask]; }
  uint32_t Grow();
  void Update(uint32_t slot, float dt);
  // Moves a tween's timeline on by dt: walks loop ends, completes it after the last.
  void Advance(uint32_t slot, float dt);
  // Shows a tween at a point of one loop (0..duration), coming from `previous`.
  void Show(uint32_t slot, float previous, float time);
  void ShowSequence(uint32_t slot, float previous, float time);
  void RewindSequence(uint32_t slot);
  void Begin(TweenRecord& r);
  // Shows a plain tween at `time`; false when its target is gone. `targetAlive` skips the check
  // when the caller knows.
  bool Apply(TweenRecord& r, float time, bool targetAlive = false);
  void Complete(uint32_t slot);
  void Fire(uint32_t slot, std::function<void()> TweenRecord::*callback);
  void FireUpdate(uint32_t slot);
  void End(TweenRecord& r, TweenRecord::State state);
  void Release(uint32_t slot);

  // Records in chunks that never move, so references stay valid while the pool grows; slot 0
  // names nothing.
  std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
  uint32_t size_ = 0;
  std::vector<uint32_t> playing_;    // standalone tweens in creation order
  uint32_t freeHead_ = 0;
  bool changed_ = false;  // a tween ended or joined a sequence since the last compaction
  uint32_t seedCounter_ = 0x2545F491u;
  uint64_t removedAtLastPass_ = ~uint64_t{0};  // Object::RemovedCount() when the last pass began
};
