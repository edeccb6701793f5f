// AnalyticsHelper: the static facade through which the game reports to the progression analytics
// and analytics services, and which starts the social service. Levels are named by a counter of
// its own in the key-value store ("AH_GA_Level"), so names keep counting up when the level list
// starts over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/analytics/analytics_value.h"

class KeyValueStore;

class AnalyticsHelper {
 public:
  static constexpr std::string_view LevelKey = "AH_GA_Level";

  // A start has been reported and neither its completion nor its failure yet.
  static bool LevelWasStarted;

  // The store that keeps the level counter; set once by the scene builder. Without one the
  // counter reads 1 and is not kept.
  static void UseStore(KeyValueStore* store);

  static void Init();
  static void StartLevel();
  static void CompleteLevel();
  static void FailLevel();
  // The failure of an attempt that the player has already restarted: the lose panel restarts
  // first, so the restart's start is reported before the lost attempt's failure. Reported when
  // the lost attempt was open before the restart (`lostAttemptOpen`, FailLevel's guard); the
  // restarted attempt stays open, so its completion counts.
  static void FailRestartedLevel(bool lostAttemptOpen);
  static void SendVendraEvent(const std::string& _event_name, const AnalyticsParams& _parameters);

  // Custom events; each is sent with its parameters, then the buffered events are sent now.
  static void VendraLevelStartEvent(int _level, const std::string& _level_name, int _level_count, int _level_loop,
                                    bool _level_random, const std::string& _level_type,
                                    const std::string& _game_mode, const std::string& _level_diff);
  static void VendraLevelFinishEvent(int _level, const std::string& _level_name, int _level_count,
                                     const std::string& _level_diff, int _level_loop, const std::string& _result,
                                     int _progress, bool _level_random, const std::string& _level_type,
                                     const std::string& _game_mode, int _continue, int _time);
  static void VendraLevelUpEvent(int _level);
  static void VendraTutorialEvent(const std::string& _step_name);
  static void VendraTechnicialCohortEvent(const std::string& _step_name, bool _first_step);
  static void VendraErrorEvent(const std::string& _type, const std::string& _place, const std::string& _error_name);
  static void VendraRateUsEvent(const std::string& show_reason, int rate_result);
  static void PaySucceed(const std::string& inapp_id, const std::string& currency, float price,
                         const std::string& inapp_type);

  // "Level_N" for the stored counter N.
  static std::string LevelName();

 private:
  static int64_t LevelCounter();
  static void ReportFailure();
  static void SendNow(const std::string& name, const AnalyticsParams& parameters);
};
