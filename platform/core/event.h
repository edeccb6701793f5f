// Event<Args...>: a multicast list of listeners.
//
// Guarantees:
// - listeners run in the order they were added;
// - raising an event without listeners does nothing;
// - a raise works on the list as it was when the raise began: listeners added or removed
//   during a raise take effect from the next raise (nested raises included);
// - a listener can be removed by the token Add returned, or by the identity it was added with
//   (object plus member function); removing by identity removes the most recently added match;
// - a listener added with an engine object (a component) is skipped once that object has been
//   destroyed, so a destroyed component is never called.
// Raising does not allocate; adding or removing copies the list only while a raise is running.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/object.h"

using EventToken = uint64_t;

template <class... Args>
class Event {
 public:
  using Function = std::function<void(Args...)>;

  Event() = default;
  ~Event() { Release(list_); }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // A free function or lambda; remove it with the returned token.
  EventToken Add(Function fn) { return Insert(std::move(fn), Identity{}, LiveId{}); }

  // A member function of `target`; remove it with the same pair or with the token.
  template <class T>
  EventToken Add(T* target, void (T::*method)(Args...)) {
    return Insert([target, method](Args... args) { (target->*method)(args...); },
                  Identity::Of(target, method), LifeOf(target));
  }

  bool Remove(EventToken token) {
    return RemoveWhere([token](const Listener& l) { return l.token == token; });
  }

  template <class T>
  bool Remove(T* target, void (T::*method)(Args...)) {
    Identity id = Identity::Of(target, method);
    return RemoveWhere([&id](const Listener& l) { return l.identity == id; });
  }

  void Clear() {
    Release(list_);
    list_ = nullptr;
  }

  size_t Count() const { return list_ ? list_->items.size() : 0; }
  bool Empty() const { return Count() == 0; }

  void Raise(Args... args) const {
    List* list = list_;
    if (!list || list->items.empty()) return;
    ++list->refs;  // keeps this snapshot alive even if a listener changes the event
    for (const Listener& l : list->items) {
      if (l.life.generation != 0 && !l.life.Alive()) continue;
      l.fn(args...);
    }
    Release(list);
  }
  void operator()(Args... args) const { Raise(args...); }

 private:
  struct Identity {
    const void* target = nullptr;
    unsigned char method[sizeof(void (Object::*)())] = {};

    template <class T, class M>
    static Identity Of(T* target, M method) {
      static_assert(sizeof(M) <= sizeof(Identity::method));
      Identity id;
      id.target = target;
      std::memcpy(id.method, &method, sizeof(M));
      return id;
    }
    bool Named() const { return target != nullptr; }
    bool operator==(const Identity& o) const {
      return Named() && target == o.target && std::memcmp(method, o.method, sizeof(method)) == 0;
    }
  };

  struct Listener {
    Function fn;
    EventToken token;
    Identity identity;
    LiveId life;  // generation 0: not tied to an engine object
  };

  struct List {
    int refs = 1;  // the event's own reference plus one per running raise
    std::vector<Listener> items;
  };

  template <class T>
  static LiveId LifeOf(T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return target ? static_cast<const Object*>(target)->liveId() : LiveId{};
    } else {
      return LiveId{};
    }
  }

  static void Release(List* list) {
    if (list && --list->refs == 0) delete list;
  }

  // The list to change: the current one unless a raise holds it, then a copy.
  List& Writable() {
    if (!list_) {
      list_ = new List;
    } else if (list_->refs > 1) {
      List* copy = new List;
      copy->items = list_->items;
      Release(list_);
      list_ = copy;
    }
    return *list_;
  }

  EventToken Insert(Function fn, Identity identity, LiveId life) {
    EventToken token = ++nextToken_;
    Writable().items.push_back(Listener{std::move(fn), token, identity, life});
    return token;
  }

  template <class Pred>
  bool RemoveWhere(Pred pred) {
    if (!list_) return false;
    auto& items = list_->items;
    for (size_t i = items.size(); i-- > 0;) {
      if (pred(items[i])) {
        Writable().items.erase(list_->items.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }

  List* list_ = nullptr;
  EventToken nextToken_ = 0;
};
