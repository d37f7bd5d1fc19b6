// A solid shape of the scene drawn in one colour: scenery, props, the showroom's strip lights. The
// shapes have unit size (a 1 m box, a 1 m wide sphere, a 2 m tall capsule and cylinder, a 10 m
// plane) and are scaled by the object.
#pragma once

#include "platform/render/Renderer.h"
#include "platform/transform.h"

namespace eng {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Plane };

class MeshRenderer : public Renderer {
  ENG_COMPONENT(MeshRenderer)

 public:
  PrimitiveShape shape = PrimitiveShape::Box;
  Vec4 color{1.0f};

  // The colour the shape shows: its own colour tinted by its material's.
  Vec4 shownColor() const;
};

}  // namespace eng
