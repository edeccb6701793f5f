// The QA bot: works the QA console as a tester does, for screenshots and program tests. It shows
// the console (as the console key does), opens the panel, taps the level field, types "12" and,
// two seconds later, taps Load, printing what the console stored.
#pragma once

#include <memory>

#include "app/bot.h"

std::unique_ptr<Bot> MakeQaBot();
