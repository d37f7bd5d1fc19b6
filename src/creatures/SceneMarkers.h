// Markers of the hunting scenes that carry no behaviour in play: the canvas root, a waypoint,
// the editor's gizmo sphere, and the record that names the view camera.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace eng {
class GameObject;
}

struct CameraObject {
  eng::Ref<eng::GameObject> cam;
};

class CanvasElements : public eng::Component {
  ENG_COMPONENT(CanvasElements)
};

class wayps : public eng::Component {
  ENG_COMPONENT(wayps)
};

// Shows a red sphere of radius 1 in the editor's scene view; nothing in play.
class DrawGizmos : public eng::Component {
  ENG_COMPONENT(DrawGizmos)
 public:
  static constexpr float kRadius = 1.0f;
  static constexpr eng::Vec4 kColour{1.0f, 0.0f, 0.0f, 1.0f};
};
