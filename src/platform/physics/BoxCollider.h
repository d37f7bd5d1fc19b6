// A solid or trigger box, centred on `center`, along the object's own axes.
#pragma once

#include "platform/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
  ENG_COMPONENT(BoxCollider)

 public:
  Vec3 size{1.0f};  // local metres, scaled by the object

  ShapeParams shapeParams(const Vec3& scale) const override;
};

}  // namespace eng
