// The hit moment of an attack state.
#include "demos/BasicHitCheck.h"

#include "demos/ASCLBasicController.h"
#include "platform/animation/Animator.h"
#include "platform/game_object.h"
#include "platform/log.h"

// Raises hitCheck on the ability controller once per pass through an animation state. Entering
// looks the controller up from the animator's object, and updates wait until the state's time
// passes colliderTestTime. Exit clears collChecked, which rearms the check for the next pass.
void BasicHitCheck::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
  abilityController = animator.gameObject()->GetComponentInParent<ASCLBasicController>();
  if (!abilityController && !reportedMissing_) {
    reportedMissing_ = true;
    eng::Debug::LogError("BasicHitCheck: no ability controller on \"" + animator.gameObject()->name() + "\"");
  }
}

void BasicHitCheck::OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo& state) {
  if (collChecked || state.normalizedTime <= colliderTestTime) return;
  // Set even when no controller was found, so the rest of this pass does nothing.
  collChecked = true;
  if (ASCLBasicController* controller = abilityController.get()) controller->hitCheck = true;
}

void BasicHitCheck::OnStateExit(eng::Animator&, const eng::AnimatorStateInfo&) { collChecked = false; }
