// StatusPlayer: the runner's wealth status, set from the money meter. The value is also the
// index into the runner's outfit and hair lists.
#pragma once

#include <cstdint>

enum class StatusPlayer : int32_t {
  hobo = 0,
  poor = 1,
  decent = 2,
  rich = 3,
  milionere = 4,
};
