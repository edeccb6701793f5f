// The windowed game: the SDL window and its game loop, and the screenshot mode.
#pragma once

#include <memory>

#include "app/options.h"

class KeyValueStore;
class ReplayDriver;

// Plays the game in a window until it is closed (or `options.frames` frames have run).
// Without a display it says so in one line and runs the headless demo instead.
int RunWindowed(const Options& options, KeyValueStore& store);

// Plays a loaded recording in a window (headless without a display); returns the exit code as
// RunReplay does.
int RunWindowedReplay(const Options& options, std::unique_ptr<ReplayDriver> driver);

// Runs `options.frames` frames at a fixed 1/60 s step (with the scripted player `options.bot`,
// if any), writes the last frame's back buffer to `options.screenshot` as a PNG, and exits.
int RunScreenshot(const Options& options, KeyValueStore& store);
