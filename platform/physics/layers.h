// Layers: the names of the 32 object layers, and layer masks built from them. Ray casts and
// steering filter colliders by the layer of their object.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// One bit per layer: bit i set means layer i takes part.
using LayerMask = uint32_t;

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kUI = 5;
  static constexpr int kWall = 8;
  static constexpr LayerMask kEverything = 0xFFFFFFFFu;

  // The layer with that name, or -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  // The name of a layer; "" for an unnamed layer or one outside 0..31.
  static const std::string& LayerToName(int layer);
  // Names an unnamed layer (or renames one); false outside 0..31.
  static bool SetName(int layer, std::string name);
  // The mask of the named layers; unknown names add nothing.
  static LayerMask MaskOf(std::initializer_list<std::string_view> names);
  static constexpr LayerMask MaskOfLayer(int layer) {
    return (layer >= 0 && layer < kCount) ? (LayerMask{1} << layer) : 0u;
  }
};
