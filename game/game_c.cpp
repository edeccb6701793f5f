// The game controller: start-up and the level cycle.
#include "game/game_c.h"

#include <cstdint>

#include "platform/core/time.h"
#include "platform/log/log.h"
#include "save/sls.h"
#include "services/analytics_helper.h"
#include "util/coroutine_template.h"

// Start-up takes two steps: the first frame adds the analytics listener and queues DeferredStart,
// which raises OnInitComplite and then starts a level. The level number is held in the save
// document, so LoadLevel reads it afresh at every start and NextLevel changes it there first.
// LevelEnd reports an outcome but leaves the number alone; moving on takes a separate NextLevel
// call.
GameC* GameC::Instance = nullptr;

void GameC::OnCreated() {
  if (!Instance) Instance = this;
}

void GameC::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void GameC::OnFirstFrame() {
  Time::SetTargetFrameRate(60);
  // Added before DeferredStart raises the event, so analytics is initialised before LoadLevel
  // reports the first level start.
  OnInitComplite.Add([] { AnalyticsHelper::Init(); });
  CoroutineTemplate::DoAfterNextFrameCoroutine(*this, [this] { DeferredStart(); });
}

void GameC::DeferredStart() {
  OnInitComplite.Raise();
  LoadLevel();
}

void GameC::LoadLevel() {
  SaveLoadData* data = SLS::Data();
  if (!data) {
    Log::Error("GameC: no save document, so no level can start", Describe());
    return;
  }
  const int32_t level = data->Game.Level.Value();
  AnalyticsHelper::StartLevel();
  OnLevelStart.Raise(level);
}

void GameC::UnloadLevel(bool nextLvl) {
  if (!nextLvl) return;
  if (SaveLoadData* data = SLS::Data()) {
    StoredInt& level = data->Game.Level;
    // Any stored number is accepted; past the largest one the counter wraps as a 32-bit counter
    // does, instead of overflowing.
    level.SetValue(static_cast<int32_t>(static_cast<uint32_t>(level.Value()) + 1u));
  }
}

void GameC::NextLevel() {
  UnloadLevel(true);
  LoadLevel();
}

void GameC::RestartLevel() { LoadLevel(); }

void GameC::LevelEnd(bool playerWin) {
  if (playerWin) {
    AnalyticsHelper::CompleteLevel();
  } else {
    AnalyticsHelper::FailLevel();
  }
  OnLevelEnd.Raise(playerWin);
}
