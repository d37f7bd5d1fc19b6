// Shared and own materials of a renderer.
#include "platform/render/Renderer.h"

namespace eng {

void Renderer::setSharedMaterial(MaterialRef material) {
  shared_ = std::move(material);
  ownCopy_ = false;
}

Material& Renderer::material() {
  if (!ownCopy_) {
    shared_ = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>();
    shared_->name += " (Instance)";
    ownCopy_ = true;
  }
  return *shared_;
}

}  // namespace eng
