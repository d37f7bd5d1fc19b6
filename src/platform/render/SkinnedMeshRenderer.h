// An animated model's skin (creatures, the player's hands and weapons), drawn while enabled: the
// model's meshes bent by its joints in the pose the clip player (Animation) gives it. Without a
// model that loads it draws a capsule in its material's colour. The model shows its own colours
// tinted by `color`; the material adds its glow.
#pragma once

#include <string>

#include "platform/render/ModelView.h"
#include "platform/render/Renderer.h"

namespace eng {

class SkinnedMeshRenderer : public Renderer {
  ENG_COMPONENT(SkinnedMeshRenderer)

 public:
  ModelView view;
  Vec4 color{1.0f};  // tints the model's own colours

  bool setModel(const std::string& path) { return view.show(path); }
  const ModelRef& model() const { return view.model; }
};

}  // namespace eng
