// PlayerSkins: choosing the figure.
#include "gameplay/player_skins.h"

#include <string>

#include "gameplay/animator_states.h"
#include "gameplay/player.h"
#include "gameplay/player_animator.h"
#include "platform/animator/animator.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "save/sls.h"

// Makes the figure of the stored skin id the visible one. The first frame calls SetSkins, and
// later calls repeat the same steps: hide every listed figure, read a checked id, hand the
// figure's animator and colour set to the player and the walk driver, then activate the figure.
// The table lookup relies on StoredSkinId returning 1, 2 or 3.
PlayerSkins* PlayerSkins::Instance = nullptr;

void PlayerSkins::OnCreated() { Instance = this; }

void PlayerSkins::OnFirstFrame() { SetSkins(); }

void PlayerSkins::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

int32_t PlayerSkins::StoredSkinId() {
  const SaveLoadData* data = SLS::Data();
  const int32_t stored = data ? data->Game.CurSkinId.Value() : 1;
  if (stored >= 1 && stored <= 3) return stored;
  // An id no figure has would leave the runner invisible for the whole game.
  if (stored != warnedId_) {
    Log::Warning("stored skin id " + std::to_string(stored) + " is not a figure (1..3): showing figure 1",
                 Describe());
    warnedId_ = stored;
  }
  return 1;
}

void PlayerSkins::SetSkins() {
  for (const Ref<SceneObject>& girl : girls) {
    if (girl) girl->SetActive(false);
  }
  const int32_t id = StoredSkinId();
  const size_t index = static_cast<size_t>(id - 1);
  // Row is id - 1, column 0 is hair and column 1 outfits: id 2 picks hairRed and skinsRed. The
  // rows must keep the order of girls.
  const std::vector<Ref<SceneObject>>* sets[3][2] = {
      {&hairBlonde, &skinsBlonde}, {&hairRed, &skinsRed}, {&hairDark, &skinsDark}};
  SceneObject* figure = index < girls.size() ? girls[index].Get() : nullptr;
  if (!figure) {
    Log::Warning("no figure for skin id " + std::to_string(id), Describe());
  } else {
    Animator* animator = figure->GetComponentInChildren<Animator>(true);
    if (Player* p = player.Get()) {
      p->animator = animator;
      p->hair = *sets[index][0];
      p->skins = *sets[index][1];
    }
    if (PlayerAnimator* walk = playerAnimator.Get()) walk->animator = animator;
    figure->SetActive(true);
  }
  // Runs even when no figure was found; the player then still holds its earlier animator and
  // lists.
  if (Player* p = player.Get()) p->CheckStatus();
  if (PlayerAnimator* walk = playerAnimator.Get(); walk && walk->animator) {
    walk->animator->SetBool(AnimatorStates::idle, true);
  }
}
