// The difficulty curve as a picture (PNG, drawn with cairo): per level the first-attempt pass
// rate against the target band, the share that passes at all, and the flagged levels marked, so
// that a designer sees the curve at a glance.
#pragma once

#include <string>

#include "app/difficulty/difficulty_table.h"
#include "app/difficulty/difficulty_target.h"

bool DrawCurvePicture(const DifficultyTable& table, const DifficultyTarget& target, const std::string& path,
                      std::string& error);
