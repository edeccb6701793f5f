// Layers: the name table.
#include "platform/physics/layers.h"

#include <array>

namespace {
// Holds the layer names in one table built on first use, which the lookups scan or index and
// SetName changes.
std::array<std::string, Layers::kCount>& Table() {
  static std::array<std::string, Layers::kCount> table = [] {
    std::array<std::string, Layers::kCount> t;
    t[Layers::kDefault] = "Default";
    t[Layers::kUI] = "UI";
    t[Layers::kWall] = "Wall";
    return t;
  }();
  return table;
}
const std::string kNoName;
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& table = Table();
  for (int i = 0; i < kCount; ++i) {
    if (table[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return kNoName;
  return Table()[static_cast<size_t>(layer)];
}

bool Layers::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return false;
  Table()[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

LayerMask Layers::MaskOf(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  // An unknown name gives -1, which MaskOfLayer turns into 0. "UI" and "Wall" give 32 | 256 = 288.
  for (std::string_view name : names) mask |= MaskOfLayer(NameToLayer(name));
  return mask;
}
