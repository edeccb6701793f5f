// Ad bots: players that take (or decline) one rewarded video offer, as a reward button would
// offer it, and then act on the ad's overlay through the pointer.
#pragma once

#include <memory>
#include <string>

#include "app/bot.h"

// "ad-watch" (watches the video to the end), "ad-close" (closes it as soon as it can) or
// "ad-decline" (sees the offer and leaves it); null for any other name.
std::unique_ptr<Bot> MakeAdBot(const std::string& name);
