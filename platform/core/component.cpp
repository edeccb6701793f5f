// Components: the parts of the lifecycle a component drives itself (enabling, routines).
#include "platform/core/component.h"

#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_name.h"
#include "platform/log/log.h"

Component::~Component() {
  if (firstRoutine_ != 0) {
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->StopAll(*this);
  }
}

Transform& Component::transform() const { return object_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (!object_) {  // not attached yet (set up before AddComponentWith attaches it)
    enabled_ = enabled;
    return;
  }
  object_->engine().SetComponentEnabled(*this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Allowed from OnCreated on, while enabled on an active object.
  if (!created_ || !enabled_ || !object_->activeInHierarchy() || destroyPending_) {
    Log::Warning("routine not started: the host is not active and enabled", Describe());
    return {};
  }
  return object_->engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { object_->engine().routines().Stop(handle); }

void Component::StopAllRoutines() { object_->engine().routines().StopAll(*this); }

const char* Component::KindName() const { return nullptr; }

std::string Component::Describe() const {
  const char* own = KindName();
  const std::string kind = own ? std::string(own) : DemangledName(typeid(*this));
  return kind + " on \"" + (object_ ? object_->name() : std::string()) + "\"";
}
