/*
 * Translates between layer names and numbers by searching one small table, which the masks are
 * built from too.
 */
#include "engine/physics/layer_mask.h"

#include <array>

namespace eng {
namespace {
struct NamedLayer {
  int layer;
  std::string_view name;
};
constexpr std::array<NamedLayer, 7> kLayers{{
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}, {8, "Road"}, {9, "Ground"},
}};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  for (const auto& l : kLayers)
    if (l.name == name) return l.layer;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  for (const auto& l : kLayers)
    if (l.layer == layer) return std::string(l.name);
  return {};
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  // An unknown name yields -1, for which Bit gives 0. "Water" and "UI" give 16 | 32 = 48.
  for (std::string_view n : names) mask |= Bit(NameToLayer(n));
  return mask;
}

}  // namespace eng
