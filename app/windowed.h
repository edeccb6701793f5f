// The windowed game: the SDL window and its game loop, and the screenshot mode.
#pragma once

#include "app/options.h"

class KeyValueStore;

// Plays the game in a window until it is closed (or `options.frames` frames have run).
// Without a display it says so in one line and runs the headless demo instead.
int RunWindowed(const Options& options, KeyValueStore& store);

// Plays the recording `options.replayPath` in a window (headless without a display); returns the
// exit code as RunReplay does.
int RunWindowedReplay(const Options& options);

// Runs `options.frames` frames at a fixed 1/60 s step (with the scripted player `options.bot`,
// if any), writes the last frame's back buffer to `options.screenshot` as a PNG, and exits.
int RunScreenshot(const Options& options, KeyValueStore& store);
