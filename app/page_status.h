// The browser page's view of the running game, for window.cashlane.status() and the page's
// scripts: the level shown, the state of the run, coins, meter and the frame figures. The desktop
// program has no page: there these calls do nothing.
#pragma once

#include <functional>

#include "app/frame_stats.h"
#include "platform/store/key_value_store.h"

// The windowed run whose frames the status reports, its store (the page's save benchmark writes
// there, under a key of its own) and whether its window is away (the game paused and silent).
void AttachPageStatus(FrameStats& stats, KeyValueStore& store, std::function<bool()> away);
// The first frame has been presented.
void NoteFirstFrame();
