// A diagnostic for character-controller contacts: names every object the controller touches, and
// while the pointer is held puts the object at (10, 10, 10) to provoke one.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class CharacterController;
}

class CharacterControllerCollCheck : public eng::Component {
  ENG_COMPONENT(CharacterControllerCollCheck)
 public:
  eng::Ref<eng::CharacterController> charControl;
  float gravity = 5.0f;

  void Start() override;
  void Update() override;
  void OnControllerColliderHit(const eng::ControllerColliderHit& hit) override;
};
