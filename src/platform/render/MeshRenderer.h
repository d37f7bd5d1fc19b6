// A solid shape of the scene drawn in one colour: scenery, props, the showroom's strip lights. The
// shapes have unit size (a 1 m box, a 1 m wide sphere, a 2 m tall capsule and cylinder, a 10 m
// plane) and are scaled by the object. Given a model (setModel), it draws the model instead in the
// model's own colours, tinted by `color` (the material adds only its glow, its colour is the
// placeholder's); a model that does not load leaves the shape in its place.
#pragma once

#include <string>

#include "platform/render/ModelView.h"
#include "platform/render/Renderer.h"
#include "platform/transform.h"

namespace eng {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Plane };

class MeshRenderer : public Renderer {
  ENG_COMPONENT(MeshRenderer)

 public:
  PrimitiveShape shape = PrimitiveShape::Box;
  Vec4 color{1.0f};
  ModelView view;  // the model shown instead of the shape, when set

  // Shows the model file (under the asset folder, e.g. "models/rock_1.glb"); false when it does
  // not load (one error line names the file and what is wrong) and the shape shows instead.
  bool setModel(const std::string& path) { return view.show(path); }
  const ModelRef& model() const { return view.model; }

  // The colour the shape shows: its own colour tinted by its material's.
  Vec4 shownColor() const;
};

}  // namespace eng
