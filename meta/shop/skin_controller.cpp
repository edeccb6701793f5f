// The skin controller.
#include "meta/shop/skin_controller.h"

#include "meta/daily_mission.h"
#include "platform/log/log.h"
#include "save/sls.h"
#include "util/utils.h"

// Puts the texture of the selected skin on a list of renderers. The stored skin is applied shortly
// after the first frame, and SetSkin stores and applies a new one at once; both go through
// ApplyTexture, which checks the range. Instance follows the controller created last.
SkinController* SkinController::Instance = nullptr;

void SkinController::OnCreated() { Instance = this; }

void SkinController::OnDestroyed() {
  // An older controller destroyed after a newer one was created must not clear the newer one's
  // pointer.
  if (Instance == this) Instance = nullptr;
}

void SkinController::OnFirstFrame() {
  Utils::WaitForSecondsCourotine(*this, 0.2f, [this] {
    // The id is read when the delay ends, so a selection made during the wait is the one applied.
    if (SaveLoadData* data = SLS::Data()) ApplyTexture(data->Game.CurSkinId.Value());
  });
}

void SkinController::ApplyTexture(int32_t skin) {
  // With 3 textures, skins 0 to 2 pass; 3 or -1 logs a warning and leaves the renderers as they
  // are.
  if (skin < 0 || static_cast<size_t>(skin) >= textures.size()) {
    Log::Warning("SkinController: no texture for skin " + std::to_string(skin), Describe());
    return;
  }
  for (const Ref<MeshRenderer>& renderer : material) {
    if (MeshRenderer* r = renderer.Get()) r->material.texture = textures[static_cast<size_t>(skin)];
  }
}

void SkinController::SetSkin(int32_t i) {
  if (SaveLoadData* data = SLS::Data()) data->Game.CurSkinId.SetValue(i);
  ApplyTexture(i);
}

void SkinController::UnlockSkin(int32_t skinId) {
  SaveLoadData* data = SLS::Data();
  if (!data) return;
  if (ShopItemData* item = data->ShopData.FindBySkinId(skinId)) item->IsUnlocked.SetValue(true);
  if (skinId == data->Game.ShowRandomSkin.Value()) DailyMission::UpdateGoal();
}
