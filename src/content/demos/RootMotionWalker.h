// The walk of the demo characters: while their controller plays the walk with root motion on, it
// carries the character forward at walking pace, as the walk animation's own motion would.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

namespace artdemos {

class RootMotionWalker : public eng::Component {
  ENG_COMPONENT(RootMotionWalker)

 public:
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::GameObject> body;  // the whole character; its rig when empty
  float walkSpeed = 2.5f;  // metres per second

  void Update() override;
};

}  // namespace artdemos
