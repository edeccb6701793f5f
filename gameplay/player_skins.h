// PlayerSkins: shows the figure of the stored skin id (1, 2 or 3) and hands its animator and
// its colour set of outfits and hair to the runner and the walk driver. A stored id outside
// 1..3 (a hand-edited or damaged save) shows figure 1, with one warning, and leaves the stored
// value as it is.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

class Player;
class PlayerAnimator;

class PlayerSkins : public Component {
 public:
  // The newest one created; cleared when that one goes.
  static PlayerSkins* Instance;

  std::vector<Ref<SceneObject>> girls;  // the figures of skin ids 1, 2 and 3
  Ref<Player> player;
  Ref<PlayerAnimator> playerAnimator;
  std::vector<Ref<SceneObject>> skinsBlonde;  // outfits of figure 1, by wealth status
  std::vector<Ref<SceneObject>> hairBlonde;
  std::vector<Ref<SceneObject>> skinsRed;     // figure 2
  std::vector<Ref<SceneObject>> hairRed;
  std::vector<Ref<SceneObject>> skinsDark;    // figure 3
  std::vector<Ref<SceneObject>> hairDark;

  // Applies the figure of the stored skin id.
  void SetSkins();

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;
  const char* KindName() const override { return "PlayerSkins"; }

 private:
  int32_t StoredSkinId();
  int32_t warnedId_ = 1;  // the last bad id warned about (1 is never bad)
};
