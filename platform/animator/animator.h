// Animator: the parameters that choose a figure's animation, boolean flags and one-shot
// triggers, by name. The stand-in plays no clips itself: the drawing reads the parameters to
// pick a pose, and tests read them to see what the game asked for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

class Animator : public Component {
 public:
  struct Parameter {
    std::string name;
    bool trigger = false;   // a one-shot trigger rather than a flag
    bool value = false;     // the flag, or whether the trigger is waiting
    double changedAt = 0;   // game time of the last change
  };

  std::string controller;   // which state machine the drawing uses ("" none)

  // A parameter is made by its first use; using a flag as a trigger (or the other way round)
  // logs a warning and changes nothing.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // false for an unknown parameter
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // Clears a waiting trigger and tells whether it was waiting (the drawing takes it when it
  // starts the clip it stands for).
  bool ConsumeTrigger(std::string_view name);

  const std::vector<Parameter>& parameters() const { return parameters_; }
  const Parameter* Find(std::string_view name) const;

  const char* KindName() const override { return "Animator"; }

 private:
  Parameter* Use(std::string_view name, bool trigger);

  std::vector<Parameter> parameters_;
};
