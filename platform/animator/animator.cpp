// Animator: parameter bookkeeping.
#include "platform/animator/animator.h"

#include "platform/core/time.h"
#include "platform/log/log.h"

// Keeps named parameters in a list, each fixed as flag or trigger by the call that creates it. The
// setters, ResetTrigger and ConsumeTrigger go through Use, which adds a missing name and returns
// null for one of the other kind. The plain readers go through Find, which adds nothing. A flag
// holds its value until set again, a trigger until it is reset or consumed.
const Animator::Parameter* Animator::Find(std::string_view name) const {
  for (const Parameter& p : parameters_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

Animator::Parameter* Animator::Use(std::string_view name, bool trigger) {
  for (Parameter& p : parameters_) {
    if (p.name != name) continue;
    if (p.trigger != trigger) {
      Log::Warning("animator parameter \"" + std::string(name) + "\" is a " + (p.trigger ? "trigger" : "flag") +
                       ", not a " + (trigger ? "trigger" : "flag"),
                   Describe());
      return nullptr;
    }
    return &p;
  }
  // Adding may move the vector's storage, so pointers from earlier Use or Find calls are invalid
  // afterwards.
  parameters_.push_back(Parameter{std::string(name), trigger, false, Time::SinceStart()});
  return &parameters_.back();
}

void Animator::SetBool(std::string_view name, bool value) {
  Parameter* p = Use(name, false);
  // Setting an equal value keeps the old changedAt, so repeating a call each frame does not
  // restart the time.
  if (!p || p->value == value) return;
  p->value = value;
  p->changedAt = Time::SinceStart();
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && !p->trigger && p->value;
}

void Animator::SetTrigger(std::string_view name) {
  if (Parameter* p = Use(name, true)) {
    p->value = true;
    // Unlike SetBool, setting a trigger that is already waiting renews its time.
    p->changedAt = Time::SinceStart();
  }
}

void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* p = Use(name, true)) p->value = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->trigger && p->value;
}

bool Animator::ConsumeTrigger(std::string_view name) {
  Parameter* p = Use(name, true);
  if (!p || !p->value) return false;
  p->value = false;
  return true;
}
