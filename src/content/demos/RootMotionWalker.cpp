// The walking pace of the demo characters.
#include "content/demos/RootMotionWalker.h"

#include "platform/animation/Animator.h"
#include "platform/game_object.h"
#include "platform/physics/CharacterController.h"
#include "platform/time.h"

namespace artdemos {

void RootMotionWalker::Update() {
  eng::Animator* a = animator.get();
  // Movement depends on the state's exact name, and it stops as soon as root motion is switched
  // off, even if Walk is still playing.
  if (!a || !a->applyRootMotion || a->currentState() != "Walk") return;
  eng::GameObject* walker = body ? body.get() : gameObject();
  eng::Vec3 step = walker->transform().forward() * walkSpeed * eng::Time::deltaTime();
  // Dropping the vertical part keeps a tilted body from walking up or down.
  step.y = 0.0f;
  // Move() lets the controller handle collisions; a bare transform passes through things. At 60
  // frames per second a step is about 0.04 m.
  if (auto* controller = walker->GetComponent<eng::CharacterController>()) controller->Move(step);
  else walker->transform().Translate(step, eng::Space::World);
}

}  // namespace artdemos
