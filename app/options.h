// Command-line options of the `cashlane` program, shared by its modes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/level_folder.h"
#include "content/settings_file.h"

struct Options {
  bool headless = false;     // run without a window
  int frames = -1;           // frames to run; -1: until the game ends (windowed) or a default (headless)
  int levels = -1;           // stop after this many finished levels (a screenshot: show the next); -1: no limit
  std::string bot;           // headless / screenshot: the scripted player ("" none, "steer", ...)
  uint64_t seed = 1;         // random seed of the run
  std::string storePath;     // key-value store file
  std::string eventsPath;    // analytics events file
  std::string logPath;       // engine log file ("" standard error)
  std::string settingsPath;  // settings override file
  std::string ads;           // simulated ad network values, "name=value,..."
  GameSettings settings;     // read from the built-in, user and override settings and --ads
  std::string screenshot;    // write the framebuffer to this PNG after the last frame
  bool qa = false;           // the QA console's button shows from the start
  bool fps = false;          // show the frame-rate counter in a corner of the window
  int windowWidth = 450;     // the window's size in screen points (--window), portrait by default
  int windowHeight = 800;
  std::string levelDir;      // level files folder ("" the built-in content/levels)
  bool testCourse = false;   // play the runner test course (one of each course object) only
  std::shared_ptr<const LevelList> levelList;  // the level files that read well
  std::string recordPath;    // --record: write the run to this file
  std::string replayPath;    // --replay: run the game of this recording

  // Subcommands.
  std::string command;       // "" (play), "save"
  std::string saveAction;    // "show", "reset"
  bool yes = false;          // confirms destructive subcommands
};

// The per-user data folder: $XDG_DATA_HOME/cashlane, else ~/.local/share/cashlane.
std::string DefaultDataDir();
