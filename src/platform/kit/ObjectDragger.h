// Picking up and dragging loose physics objects (crates, carcasses) in front of the view while
// the drag key is held.
#pragma once

#include "platform/component.h"
#include "platform/layers.h"
#include "platform/routine.h"

namespace eng {
class Rigidbody;
}

namespace eng::kit {

class ObjectDragger : public Component {
  ENG_COMPONENT(ObjectDragger)
 public:
  float reach = 3.0f;        // metres from the view to what can be grabbed
  float holdDistance = 2.0f;  // metres ahead of the view the object is held
  float pull = 10.0f;         // how fast the object closes the gap, per second
  LayerMask grabMask = kDefaultRaycastLayers;

  void Update() override;

  bool dragging() const { return dragging_; }

 private:
  Routine DragObject(Rigidbody* body);

  bool dragging_ = false;
};

}  // namespace eng::kit
