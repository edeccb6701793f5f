// SkinController: swaps the base texture of the character's material by skin number, and offers
// direct select and unlock operations for authored controls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/graphics/mesh_renderer.h"

class SkinController : public Component {
 public:
  static SkinController* Instance;  // the newest one

  std::vector<Ref<MeshRenderer>> material;  // the renderers that share the character material
  std::vector<std::string> textures;        // entry k: the texture of skin k (entry 0: none)

  // Selects skin `i` and shows its texture.
  void SetSkin(int32_t i);
  // Unlocks the stored item of that skin; when it was the skin progress target, a new target
  // is chosen.
  void UnlockSkin(int32_t skinId);

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;
  const char* KindName() const override { return "SkinController"; }

 private:
  void ApplyTexture(int32_t skin);
};
