// The 32 named physics and render layers and layer masks.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int Default = 0;
  static constexpr int IgnoreRaycast = 2;
  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  static void setName(int layer, std::string name);
  static void resetNames();
};

using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask kDefaultRaycastLayers = ~(1u << Layers::IgnoreRaycast);
LayerMask maskOf(std::initializer_list<std::string_view> layerNames);
inline LayerMask maskOfLayer(int layer) { return (layer >= 0 && layer < 32) ? (1u << layer) : 0u; }

}  // namespace eng
