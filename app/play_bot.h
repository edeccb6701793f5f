// The play bot: plays levels and works the screens around them. Its steering holds the middle of
// the road (the finish of the placeholder courses lies straight ahead); the panel player
// (panel_player.h) works the win, lose and skin progress panels, the shop and the ads. While a
// screen needs the panel player the finger stays off the road.
#pragma once

#include <cstdint>
#include <memory>

#include "app/bot.h"

std::unique_ptr<Bot> MakePlayBot(uint64_t seed);
