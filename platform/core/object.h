// Base of everything the engine owns (scene objects and components), and the weak reference
// `Ref<T>` that tests empty once its target has been destroyed.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// Identifies one live engine object: a slot in the process-wide liveness table plus the slot's
// generation at the time the object took it. Freed slots bump their generation, so a stale
// identity never matches a newer object in the same slot.
namespace live_detail {
// The generation of every slot of the liveness table, published when the table is made; null
// before any object exists. Read inline: every Ref checks it, many times per frame.
inline const std::vector<uint32_t>* generations = nullptr;
}  // namespace live_detail

struct LiveId {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0 never names a live object

  bool Alive() const {
    const std::vector<uint32_t>* gens = live_detail::generations;
    return generation != 0 && gens && slot < gens->size() && (*gens)[slot] == generation;
  }
  bool operator==(const LiveId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  LiveId liveId() const { return id_; }
  // True until the engine has removed the object (at the end of the frame of its destroy).
  bool Alive() const { return id_.Alive(); }

  // Number of objects alive in the process, for leak checks in tests.
  static size_t LiveCount();
  // Number of objects ever removed in the process. While it stays the same, every object that
  // was alive is alive still, so per-frame passes can skip their liveness checks.
  static uint64_t RemovedCount();

 private:
  LiveId id_;
};

// A weak reference to an engine object, or to an interface implemented by one. It never owns
// its target and tests empty once the target has been removed. Never keep a raw pointer to an
// engine object across frames; keep a Ref.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.GetUnchecked()), id_(other.liveId()) {}

  void Reset(T* target = nullptr) {
    ptr_ = target;
    id_ = target ? IdOf(target) : LiveId{};
    if (!id_.Alive()) ptr_ = nullptr;
  }

  T* Get() const { return (ptr_ && id_.Alive()) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // True when both name the same target (two empty references are equal).
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

  T* GetUnchecked() const { return ptr_; }
  LiveId liveId() const { return id_; }

 private:
  static LiveId IdOf(T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<const Object*>(target)->liveId();
    } else {
      // An interface: the object behind it must derive from Object.
      auto* object = dynamic_cast<const Object*>(target);
      return object ? object->liveId() : LiveId{};
    }
  }

  T* ptr_ = nullptr;
  LiveId id_;
};
