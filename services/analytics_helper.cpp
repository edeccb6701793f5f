// The analytics facade.
#include "services/analytics_helper.h"

#include "platform/analytics/analytics_sdks.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"
#include "services/ostrale_helper.h"

// Turns level starts, completions and failures into progression events and matching OstraleHelper
// reports, and passes custom events to the analytics service. The level calls share two pieces of
// state: this flag, which marks an open attempt, and the stored counter, from which the level name
// is built. StartLevel opens an attempt, and CompleteLevel or FailLevel closes it; with none open,
// both return without reporting. Only completion moves the counter, so a failed level is retried
// under the same name. The custom events neither read nor change this state: their level numbers
// come from the caller.
bool AnalyticsHelper::LevelWasStarted = false;

namespace {
// Borrowed, never deleted here, so the store must outlive every level call made after UseStore.
KeyValueStore* counterStore = nullptr;
constexpr const char* kGameProgression = "Game";
}  // namespace

void AnalyticsHelper::UseStore(KeyValueStore* store) { counterStore = store; }

// A missing key also reads as 1, so the first completion with a fresh store writes 2.
int64_t AnalyticsHelper::LevelCounter() { return counterStore ? counterStore->GetIntOr(LevelKey, 1) : 1; }

std::string AnalyticsHelper::LevelName() { return "Level_" + std::to_string(LevelCounter()); }

void AnalyticsHelper::Init() {
  AnalyticsSdks::Progression().Initialize();
  SocialSdk& social = AnalyticsSdks::Social();
  if (social.IsInitialized()) {
    social.ActivateApp();
  } else {
    // The SDK can be activated only once it is initialised, so activation waits in the callback
    // here, while the branch above does it at once.
    social.Init([] { AnalyticsSdks::Social().ActivateApp(); });
  }
}

// Does not test the flag: a second start before any end is reported again, under the same name,
// and still leaves one open attempt.
void AnalyticsHelper::StartLevel() {
  LevelWasStarted = true;
  const std::string name = LevelName();
  AnalyticsSdks::Progression().AddProgressionEvent(ProgressionStatus::Start, kGameProgression, name);
  OstraleHelper::ReportLevelStart(name);
}

void AnalyticsHelper::CompleteLevel() {
  if (!LevelWasStarted) return;
  // The name is taken before the counter moves and used for both reports. With a stored 4, both
  // say "Level_4", as the start did, and the store then holds 5.
  const std::string name = LevelName();
  AnalyticsSdks::Progression().AddProgressionEvent(ProgressionStatus::Complete, kGameProgression, name);
  if (counterStore) {
    counterStore->SetInt(LevelKey, LevelCounter() + 1);
    counterStore->Save();
  }
  // Closing the attempt makes a repeated call stop at the guard, so one start cannot advance the
  // counter twice.
  LevelWasStarted = false;
  OstraleHelper::ReportCompleteLevel(name);
}

void AnalyticsHelper::FailLevel() {
  if (!LevelWasStarted) return;
  LevelWasStarted = false;
  ReportFailure();
}

// Leaves LevelWasStarted alone, because by now it belongs to the restarted attempt; FailLevel
// would clear it and that attempt's completion would be dropped. Call it before the new attempt
// completes, or the failure is named after the next level.
void AnalyticsHelper::FailRestartedLevel(bool lostAttemptOpen) {
  if (lostAttemptOpen) ReportFailure();
}

// Has no guard of its own: the callers decide whether an attempt was open.
void AnalyticsHelper::ReportFailure() {
  const std::string name = LevelName();
  AnalyticsSdks::Progression().AddProgressionEvent(ProgressionStatus::Fail, kGameProgression, name);
  OstraleHelper::ReportFailLevel(name);
}

void AnalyticsHelper::SendVendraEvent(const std::string& _event_name, const AnalyticsParams& _parameters) {
  AnalyticsSdks::Service().ReportEvent(_event_name, _parameters);
}

// The event is reported first so that the flush that follows includes it.
void AnalyticsHelper::SendNow(const std::string& name, const AnalyticsParams& parameters) {
  SendVendraEvent(name, parameters);
  AnalyticsSdks::Service().SendBufferedEvents();
}

// The difficulty is the last argument here but the fourth in VendraLevelFinishEvent. Neighbouring
// strings can be swapped without a compile error, so check the order at each call.
void AnalyticsHelper::VendraLevelStartEvent(int _level, const std::string& _level_name, int _level_count,
                                            int _level_loop, bool _level_random, const std::string& _level_type,
                                            const std::string& _game_mode, const std::string& _level_diff) {
  Log::Info("Level_Event");
  SendNow("level_start", {{"level_number", _level},
                          {"level_name", _level_name},
                          {"level_count", _level_count},
                          {"level_diff", _level_diff},
                          {"level_loop", _level_loop},
                          {"level_random", _level_random},
                          {"level_type", _level_type},
                          {"game_mode", _game_mode}});
}

void AnalyticsHelper::VendraLevelFinishEvent(int _level, const std::string& _level_name, int _level_count,
                                             const std::string& _level_diff, int _level_loop,
                                             const std::string& _result, int _progress, bool _level_random,
                                             const std::string& _level_type, const std::string& _game_mode,
                                             int _continue, int _time) {
  SendNow("level_finish", {{"level_number", _level},
                           {"level_name", _level_name},
                           {"level_count", _level_count},
                           {"level_diff", _level_diff},
                           {"level_loop", _level_loop},
                           {"result", _result},
                           {"time", _time},
                           {"progress", _progress},
                           {"level_random", _level_random},
                           {"level_type", _level_type},
                           {"continue", _continue},
                           {"game_mode", _game_mode}});
}

void AnalyticsHelper::VendraLevelUpEvent(int _level) { SendNow("level_up", {{"level", _level}}); }

void AnalyticsHelper::VendraTutorialEvent(const std::string& _step_name) {
  SendNow("tutorial", {{"step_name", _step_name}});
}

void AnalyticsHelper::VendraTechnicialCohortEvent(const std::string& _step_name, bool _first_step) {
  SendNow("technical", {{"step_name", _step_name}, {"first_start", _first_step}});
}

// All three arguments are strings, so only their order (type, place, name) decides which key each
// value gets.
void AnalyticsHelper::VendraErrorEvent(const std::string& _type, const std::string& _place,
                                       const std::string& _error_name) {
  SendNow("errors", {{"type", _type}, {"place", _place}, {"error_name", _error_name}});
}

void AnalyticsHelper::VendraRateUsEvent(const std::string& show_reason, int rate_result) {
  SendNow("rate_us", {{"show_reason", show_reason}, {"rate_result", rate_result}});
}

void AnalyticsHelper::PaySucceed(const std::string& inapp_id, const std::string& currency, float price,
                                 const std::string& inapp_type) {
  SendNow("payment_succeed",
          {{"inapp_id", inapp_id}, {"currency", currency}, {"price", price}, {"inapp_type", inapp_type}});
}
