// The hazard bot: plays the run badly on purpose, steering towards the nearest hazard ahead
// (red gates, obstacles, enemies, casinos), so that a level is lost.
#pragma once

#include <memory>

#include "app/bot.h"

std::unique_ptr<Bot> MakeHazardBot();
