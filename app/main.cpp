// cashlane: the game. Parses the command line, opens the store and starts the chosen mode.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/bot.h"
#ifdef CASHLANE_HAS_DIFFICULTY
#include "app/difficulty/difficulty_command.h"
#include "app/difficulty/generate_command.h"
#endif
#include "app/headless.h"
#include "app/levels_command.h"
#include "app/options.h"
#include "app/path_checks.h"
#include "app/replay.h"
#include "app/report_command.h"
#include "app/save_command.h"
#include "app/store_opening.h"
#include "app/windowed.h"
#include "platform/analytics/events_file_analytics.h"
#include "platform/log/log.h"
#include "platform/store/sqlite_store.h"

namespace {

// A count of frames or levels: a whole decimal number of 0 or more.
const CLI::Validator kCount(
    [](std::string& text) -> std::string {
      long long value = 0;
      const char* end = text.data() + text.size();
      auto [ptr, ec] = std::from_chars(text.data(), end, value);
      // from_chars must use up the whole text, so "12x", "1e3" and an empty value are refused, as
      // is "+5". The upper limit fits the int that receives the value, and refusing negatives
      // keeps -1 for "not given".
      if (ec != std::errc() || ptr != end || value < 0 || value > 1'000'000'000) {
        return "expected a whole number from 0 to 1000000000, got \"" + text + "\"";
      }
      return {};
    },
    "COUNT");

// Returns the code it was given, so that main can report and leave in one statement. Main passes 2
// for refused input and 1 when the store does not open.
int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "cashlane: %s\n", message.c_str());
  return code;
}

}  // namespace

// Parses, checks the values and the file paths, then branches: the subcommands return early, a
// replay returns before the player's store is opened, and what remains is one of the play modes.
// The order matters, because each stage may make files that a refusal in an earlier stage must
// prevent.
int main(int argc, char** argv) {
  Options options;
  CLI::App app{"Cashlane: steer a runner between the walls, collect money, reach the finish."};
  app.add_flag("--headless", options.headless, "run without a window (fixed 1/60 s clock)");
  app.add_flag("--fps", options.fps, "show the frames per second in a corner of the window");
  app.add_option("--frames", options.frames, "number of frames to run")->check(kCount);
  app.add_option("--levels", options.levels,
                 "stop after this many finished levels (with --screenshot: picture the next one before its run)")
      ->check(kCount);
  app.add_option("--bot", options.bot, "scripted player for headless runs and screenshots");
  app.add_option("--seed", options.seed, "random seed of the run")->check(SeedCheck());
  app.add_option("--store", options.storePath, "key-value store file (default: in the user's data folder)")
      ->check(StoreFileCheck());
  app.add_option("--events", options.eventsPath, "analytics events file (default: in the user's data folder)")
      ->check(FilePathCheck());
  app.add_option("--log", options.logPath, "engine log file (default: standard error)")->check(FilePathCheck());
  app.add_option("--settings", options.settingsPath, "settings override file")->check(FilePathCheck());
  app.add_option("--ads", options.ads,
                 "simulated ad network, e.g. fill=0.7,latency=0.5,seed=3 (names: " + std::string(AdSimulationNames()) +
                     ")");
  app.add_option("--screenshot", options.screenshot, "write the last frame to this PNG file and exit")
      ->check(FilePathCheck());
  // Held as text until parsing is over; the two numbers in `options` keep their defaults if it
  // stays empty.
  std::string windowSize;
  app.add_option("--window", windowSize, "the window's size in screen points, WIDTHxHEIGHT (default 450x800)")
      ->check(WindowSizeCheck());
  // The option is kept in a variable so that --replay can exclude it below; a replay can neither
  // be recorded nor be given a bot.
  CLI::Option* record = app.add_option("--record", options.recordPath, "record the run to this file (JSON lines)")
                            ->check(FilePathCheck());
  app.add_option("--replay", options.replayPath, "run the game of this recording and print its digest")
      ->check(FilePathCheck())
      ->excludes(record)
      ->excludes("--bot");
  app.add_flag("--qa", options.qa, "show the QA console's button (in the window, F10 shows or hides it)");
  app.add_option("--level-dir", options.levelDir, "folder of the level files (default: content/levels)")
      ->check(FolderPathCheck());
  app.add_flag("--test-course", options.testCourse, "play the runner test course (one of each course object) only");

  CLI::App* save = app.add_subcommand("save", "show or remove the stored save document");
  // Fallthrough hands options that a subcommand does not know to its parent. Both levels need it
  // for `save show --store FILE` to reach the program's own --store.
  save->require_subcommand(1)->fallthrough();
  CLI::App* saveShow = save->add_subcommand("show", "print the save document exactly as stored");
  CLI::App* saveReset = save->add_subcommand("reset", "remove the save document (asks for --yes)");
  saveShow->fallthrough();
  saveReset->fallthrough();
  saveReset->add_flag("--yes", options.yes, "really remove it");
  LevelsCommand levels;
  AddLevelsCommand(app, levels);
#ifdef CASHLANE_HAS_DIFFICULTY
  DifficultyCommand difficulty;
  // Has to follow AddLevelsCommand, which sets the `levels.levels` pointer that is dereferenced
  // here.
  AddDifficultyCommand(*levels.levels, difficulty);
  GenerateCommand generate;
  AddGenerateCommand(*levels.levels, generate);
#endif
  ReportCommand report;
  AddReportCommand(app, report);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp is itself a ParseError, so it must be caught first, or asking for help would end
    // as a failure with code 2.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return Fail(e.what(), 2);
  }
  if (!windowSize.empty()) ReadWindowSize(windowSize, options.windowWidth, options.windowHeight);

  // Bad input stops the program before anything is touched: every file is checked, and the log
  // file is made only once every value was accepted.
  std::string error;
  // The bot made here is thrown away; the call only finds out whether the name is known.
  if (!options.bot.empty() && !MakeBot(options.bot, error)) return Fail(error, 2);
  // Called in two places, later than it is defined, because opening makes the file. Without --log
  // it succeeds and opens nothing.
  auto openLog = [&] { return options.logPath.empty() || Log::ToFile(options.logPath, &error); };

  const std::string dataDir = DefaultDataDir();
  // Remembered before the path is filled in, since afterwards a default cannot be told from a path
  // the user gave.
  const bool defaultStore = options.storePath.empty();
  if (defaultStore) options.storePath = dataDir + "/store.db";
  const bool defaultEvents = options.eventsPath.empty();
  if (defaultEvents) options.eventsPath = dataDir + "/events.jsonl";
  // A replay never writes into the player's own events file.
  if (defaultEvents && !options.replayPath.empty()) options.eventsPath = ReplayEventsPath();

  // The one check of what the run writes against itself and what it keeps.
  const bool play = !levels.chosen() && !report.chosen() && !*save;
  std::vector<RunFile> outputs, kept = StoreFiles(options.storePath);
  if (!options.logPath.empty()) outputs.push_back({"--log", options.logPath});
  // The report reads the events file instead of writing it, so here it belongs with the files to
  // keep, and --log must not name it.
  if (report.chosen()) kept.push_back({"the events file read", options.eventsPath});
  if (play) {
    outputs.push_back({defaultEvents ? "the events file" : "--events", options.eventsPath, defaultEvents});
    if (!options.recordPath.empty()) outputs.push_back({"--record", options.recordPath});
    if (!options.screenshot.empty()) outputs.push_back({"--screenshot", options.screenshot});
    if (!options.replayPath.empty()) kept.push_back({"the recording replayed", options.replayPath});
    if (!options.settingsPath.empty()) kept.push_back({"the settings file", options.settingsPath});
    if (const std::string user = UserSettingsPath(); !user.empty()) kept.push_back({"the user's settings file", user});
  }
  if (const std::string clash = CheckRunFiles(outputs, kept); !clash.empty()) return Fail(clash, 2);

  // The report, and a reset without --yes, return before openLog, so neither makes a log file.
  if (report.chosen()) return RunReportCommand(report, options.eventsPath);
  if (*save && *saveReset && !options.yes) return ResetNeedsYes(options);
  // Only `levels` and `save` open the log here. A play run waits until its settings, levels and
  // recording have been read.
  if ((levels.chosen() || *save) && !openLog()) return Fail(error, 2);
#ifdef CASHLANE_HAS_DIFFICULTY
  // These two are subcommands of `levels`, so levels.chosen() is true for them as well. Tested
  // after it, they would end up in RunLevelsCommand and be taken for a check.
  if (difficulty.chosen()) return RunDifficultyCommand(difficulty);
  if (generate.chosen()) return RunGenerateCommand(generate);
#endif
  if (levels.chosen()) return RunLevelsCommand(levels);
  if (*save) {
    options.command = "save";
    // One subcommand of `save` is required, so anything but "show" is "reset", and by now it has
    // been confirmed with --yes.
    options.saveAction = *saveShow ? "show" : "reset";
    return RunSaveCommand(options);
  }

  // The settings files, the level files and a recording are read before anything is made (a
  // refused one is exit code 2 as well).
  if (!LoadGameSettings(UserSettingsPath(), options.settingsPath, options.ads, options.settings, error)) {
    return Fail(error, 2);
  }
  if (!LoadGameLevels(options.levelDir, options.levelList, error)) return Fail(error, 2);
  std::unique_ptr<ReplayDriver> replay;
  if (!options.replayPath.empty()) {
    // Load is given the options, so it comes after the settings and levels have been read into
    // them.
    replay = ReplayDriver::Load(options, error);
    if (!replay) return Fail(error, 2);
  }
  if (!openLog()) return Fail(error, 2);
  // LoadGameLevels accepts a folder with some broken files; their messages had to wait until the
  // log was open.
  for (const std::string& broken : options.levelList->errors) Log::Error(broken);
  std::error_code ec;
  // Only the game's own folder is created, never the one of a path given with --events. This
  // overload does not throw, and `ec` is not looked at: Open, just below, decides whether the file
  // can be used.
  if (defaultEvents && options.replayPath.empty()) {
    std::filesystem::create_directories(dataDir, ec);
  }
  // Owned by main so that it lives until the chosen mode has returned, although it is not passed
  // to any of them.
  std::unique_ptr<EventsFileAnalytics> analytics = EventsFileAnalytics::Open(options.eventsPath, error);
  if (!analytics) return Fail(error, 2);

  if (replay) {
    const int code = options.headless ? RunReplay(std::move(replay)) : RunWindowedReplay(options, std::move(replay));
    // Removes only the events file that main chose for the replay; one named with --events stays.
    if (defaultEvents) std::filesystem::remove(options.eventsPath, ec);
    return code;
  }

  // The game's own store, in its own data folder, is the game's whatever it holds: a file there
  // that cannot be read as a store is a damaged one of ours.
  std::unique_ptr<SqliteStore> store = OpenGameStore(options.storePath, error, defaultStore);
  // The code is 1 here, not 2: the input was accepted, but the store could not be opened.
  if (!store) return Fail(error, 1);

  // Headless is tested first, so with both --headless and --screenshot the run goes to
  // RunHeadless.
  if (options.headless) return RunHeadless(options, *store);
  if (!options.screenshot.empty()) return RunScreenshot(options, *store);
  return RunWindowed(options, *store);
}
