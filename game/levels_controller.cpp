// The level loading controller.
#include "game/levels_controller.h"

#include "game/game_c.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"

// A level start passes from GameC's OnLevelStart to LoadLevel, which announces the loading, turns
// the number into an index and hands it to the source. The source's own event comes back through
// TriggerEvent, whether the load finished within the call or frames later. The listeners are added
// at two moments, to the source at creation and to GameC on the first frame, and both are removed
// on destruction.
LevelsController* LevelsController::Instance = nullptr;

int LevelsController::LevelsCount() const {
  ILevelProvider* provider = levelProvider.Get();
  return provider ? provider->LevelsCount() : 0;
}

int32_t LevelsController::LevelIndex(int32_t levelNumber, int count) {
  // Guards the division below against zero. With 5 levels, number 7 gives index 2 and number -7
  // gives -2.
  if (count == 0) return levelNumber;
  // In 64 bits, so that the lowest number divided by -1 is 0 rather than an overflow.
  return static_cast<int32_t>(static_cast<int64_t>(levelNumber) % static_cast<int64_t>(count));
}

void LevelsController::OnCreated() {
  if (!Instance) Instance = this;
  levelProvider = object().GetComponent<ILevelProvider>();
  if (!levelProvider) {
    Log::Warning("Провайдер не выбран! Так это не работает", Describe());
    return;
  }
  levelProvider->OnLevelLoaded.Add(this, &LevelsController::TriggerEvent);
}

void LevelsController::OnFirstFrame() {
  // GameC registers itself at creation and starts its first level only after the first frame, so
  // this listener is in place in time.
  if (GameC::Instance) GameC::Instance->OnLevelStart.Add(this, &LevelsController::LoadLevel);
}

void LevelsController::OnDestroyed() {
  if (GameC::Instance) GameC::Instance->OnLevelStart.Remove(this, &LevelsController::LoadLevel);
  if (ILevelProvider* provider = levelProvider.Get()) provider->OnLevelLoaded.Remove(this, &LevelsController::TriggerEvent);
  if (Instance == this) Instance = nullptr;
}

void LevelsController::LoadLevel(int32_t levelNumber) {
  // Raised before the source is looked up: without a source the loading start is still announced,
  // but no OnLevelLoaded follows.
  OnLevelLoadingStart.Raise();
  ILevelProvider* provider = levelProvider.Get();
  if (!provider) return;
  provider->LoadLevel(LevelIndex(levelNumber, provider->LevelsCount()));
}

void LevelsController::Reload() {
  OnLevelLoadingStart.Raise();
  if (ILevelProvider* provider = levelProvider.Get()) provider->Reload();
}

void LevelsController::TriggerEvent() { OnLevelLoaded.Raise(); }
