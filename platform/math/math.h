// Convenience header: all of the game math.
#pragma once

#include "platform/math/color.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"
