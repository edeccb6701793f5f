// CoroutineItem: the handle of a routine body run on a host component; CoroutineChainItem: a
// link of a chain of such bodies that run one after another (a->Then(b)->Then(c)).
//
// Items are shared: the returned pointers may be dropped, a started chain keeps its links alive
// until it ends. The body is a `Steps`, so an item that is stopped and started again continues
// its body where it stopped.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "util/steps.h"

class CoroutineItem : public std::enable_shared_from_this<CoroutineItem> {
 public:
  // Keeps host and body; starts at once when `start` is true.
  static std::shared_ptr<CoroutineItem> Create(Component& host, StepsPtr routine, bool start);

  CoroutineItem(Component& host, StepsPtr routine);
  // Takes over host and body of another item (not its handle).
  explicit CoroutineItem(const CoroutineItem& coroutineItem);
  CoroutineItem& operator=(const CoroutineItem&) = delete;
  virtual ~CoroutineItem() = default;

  // Asks the host to run the body and keeps the handle; a run of this item that is still going
  // is stopped first, and the body goes on from where it is. Does nothing (empty handle) when
  // the host is gone or not active.
  virtual void Start();
  // Stops the routine of the kept handle, if any; the handle stays kept.
  void Stop();

  RoutineHandle Coroutine() const { return coroutine; }
  Component* Host() const { return host.Get(); }
  const StepsPtr& Body() const { return routine; }

 protected:
  Ref<Component> host;
  RoutineHandle coroutine;
  StepsPtr routine;
};

class CoroutineChainItem : public CoroutineItem {
 public:
  // A chain link; the head of a chain (`head` true) starts at once.
  static std::shared_ptr<CoroutineChainItem> Create(Component& host, StepsPtr routine, bool head);

  CoroutineChainItem(Component& host, StepsPtr routine);
  explicit CoroutineChainItem(const CoroutineItem& coroutineItem);

  // Runs the body, then starts the linked item when the body has ended.
  void Start() override;

  // Stops `next`, links a new item that takes over its host and body (so a body that had already
  // run goes on where it was stopped) and returns the new item. A second Then replaces the link.
  std::shared_ptr<CoroutineChainItem> Then(const std::shared_ptr<CoroutineItem>& next);

  std::shared_ptr<CoroutineChainItem> ParrentCoroutine() const { return parrentCoroutine.lock(); }
  std::shared_ptr<CoroutineChainItem> NextCoroutine() const { return nextCoroutine; }

 private:
  static ::Routine RunLink(std::shared_ptr<CoroutineChainItem> self);

  std::shared_ptr<CoroutineChainItem> nextCoroutine;
  std::weak_ptr<CoroutineChainItem> parrentCoroutine;  // weak: the parent owns this link
};
