// CoroutineItem and CoroutineChainItem: starting, stopping and chaining routine bodies.
#include "util/coroutine_item.h"

#include "platform/log/log.h"

std::shared_ptr<CoroutineItem> CoroutineItem::Create(Component& host, StepsPtr routine, bool start) {
  auto item = std::make_shared<CoroutineItem>(host, std::move(routine));
  if (start) item->Start();
  return item;
}

CoroutineItem::CoroutineItem(Component& host_, StepsPtr routine_) : host(host_), routine(std::move(routine_)) {}

CoroutineItem::CoroutineItem(const CoroutineItem& coroutineItem)
    : std::enable_shared_from_this<CoroutineItem>(), host(coroutineItem.host), routine(coroutineItem.routine) {}

void CoroutineItem::Start() {
  Component* h = host.Get();
  if (!h) {
    Log::Warning("a routine item was started after its host was destroyed");
    return;
  }
  // A second start while the first still runs would step the same body twice a frame.
  if (coroutine.IsRunning()) h->StopRoutine(coroutine);
  coroutine = h->StartRoutine(RunSteps(routine));
}

void CoroutineItem::Stop() {
  if (!coroutine) return;
  if (Component* h = host.Get()) h->StopRoutine(coroutine);
}

std::shared_ptr<CoroutineChainItem> CoroutineChainItem::Create(Component& host, StepsPtr routine, bool head) {
  auto item = std::make_shared<CoroutineChainItem>(host, std::move(routine));
  if (head) item->Start();
  return item;
}

CoroutineChainItem::CoroutineChainItem(Component& host_, StepsPtr routine_) : CoroutineItem(host_, std::move(routine_)) {}

CoroutineChainItem::CoroutineChainItem(const CoroutineItem& coroutineItem) : CoroutineItem(coroutineItem) {}

void CoroutineChainItem::Start() {
  Component* h = host.Get();
  if (!h) {
    Log::Warning("a routine chain link was started after its host was destroyed");
    return;
  }
  if (coroutine.IsRunning()) h->StopRoutine(coroutine);
  auto self = std::static_pointer_cast<CoroutineChainItem>(shared_from_this());
  coroutine = h->StartRoutine(RunLink(std::move(self)));
}

// The link's body runs inside this routine rather than in a routine of its own, so that
// stopping the link stops its body too.
::Routine CoroutineChainItem::RunLink(std::shared_ptr<CoroutineChainItem> self) {
  StepsPtr body = self->routine;
  while (body && body->MoveNext()) co_await StepAwaiter{body->Current()};
  if (auto next = self->nextCoroutine) next->Start();
}

std::shared_ptr<CoroutineChainItem> CoroutineChainItem::Then(const std::shared_ptr<CoroutineItem>& next) {
  if (!next) return nullptr;
  next->Stop();
  auto link = std::make_shared<CoroutineChainItem>(*next);
  link->parrentCoroutine = std::static_pointer_cast<CoroutineChainItem>(shared_from_this());
  nextCoroutine = link;
  return link;
}
