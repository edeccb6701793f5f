// TagsManager: the contact tags that course objects carry on their trigger colliders. The field
// names and the tag texts differ for the two turn markers.
#pragma once

#include <string>

struct TagsManager {
  static inline const std::string Player = "Player";
  static inline const std::string CameraLeft = "ChangeL";
  static inline const std::string CameraRight = "ChangeR";
  static inline const std::string Road = "Road";
  static inline const std::string Enemy = "Enemy";
  static inline const std::string Obstacle = "Obstacle";
  static inline const std::string Money = "Money";
  static inline const std::string GreenGate = "GreenGate";
  static inline const std::string RedGate = "RedGate";
  static inline const std::string Finish = "Finish";
  static inline const std::string Casino = "Casino";
};
