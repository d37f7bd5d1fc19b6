// What every drawn thing has: its material and shadow switches. Shown only while enabled (the
// weapon previews swap the first-person parts and the world model by switching renderers).
#pragma once

#include "platform/component.h"
#include "platform/render/Material.h"

namespace eng {

class Renderer : public Component {
 public:
  bool castShadows = true;
  bool receiveShadows = true;
  // Always drawn at the model's full detail: for what stays a hand's breadth from the eye, such
  // as the weapon in hand, whose coarser levels lose its painted parts.
  bool fullDetail = false;
  // The glow this renderer adds to the scene's lighting (the showroom's strips light the car).
  Vec4 emissiveLight{0.0f, 0.0f, 0.0f, 1.0f};

  // The material as given, possibly shared with other renderers.
  const MaterialRef& sharedMaterial() const { return shared_; }
  void setSharedMaterial(MaterialRef material);
  // This renderer's own material: a copy of the shared one made on first use, so changing it
  // leaves the other renderers as they were.
  Material& material();
  bool hasOwnMaterial() const { return ownCopy_; }

 private:
  MaterialRef shared_;
  bool ownCopy_ = false;
};

}  // namespace eng
