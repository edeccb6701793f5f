// The play bot: plays levels and works the screens around them. The course pilot
// (course_pilot.h) steers the run: the play style takes money and good gates and keeps clear of
// hazards, the reckless style steers into them, the human pilot (human_pilot.h) plays as a person
// of the shipped population would. The panel player (panel_player.h) works the win, lose and skin
// progress panels, the shop and the ads; while a screen needs it the pilot keeps its finger off
// the road.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/bot.h"
#include "app/course_pilot.h"

std::unique_ptr<Bot> MakePlayBot(uint64_t seed, CoursePilot::Style style = CoursePilot::Style::Play);
// The human pilot with the profile of player 0 of the shipped population for `seed`; null, with
// a message, when the population file cannot be read.
std::unique_ptr<Bot> MakeHumanBot(uint64_t seed, std::string& error);
