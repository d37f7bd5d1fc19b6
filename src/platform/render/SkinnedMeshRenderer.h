// An animated model's skin (creatures, the player's hands and weapons), drawn while enabled. The
// model itself is art; only the switch and the material are the game's.
#pragma once

#include <string>

#include "platform/render/Renderer.h"

namespace eng {

class SkinnedMeshRenderer : public Renderer {
  ENG_COMPONENT(SkinnedMeshRenderer)

 public:
  std::string model;  // the art's name for the skinned mesh
};

}  // namespace eng
