// AnimatorStates: the names of the character animator's flags. "decentWalk" belongs to the rich
// status and "normWalk" to the decent one.
#pragma once

#include <string>

struct AnimatorStates {
  static inline const std::string idle = "idle";
  static inline const std::string hoboWalk = "hoboWalk";
  static inline const std::string poorWalk = "poorWalk";
  static inline const std::string decentWalk = "decentWalk";
  static inline const std::string normWalk = "normWalk";
  static inline const std::string richWalk = "richWalk";
  static inline const std::string dance = "dance";
  static inline const std::string damage = "damage";
  static inline const std::string rolling = "rolling";
  static inline const std::string lose = "lose";
};
