// Root motion switched off for one state.
#include "demos/RootMotionOff.h"

#include "platform/animation/Animator.h"

void RootMotionOff::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
  animator.applyRootMotion = false;
}

void RootMotionOff::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
  animator.applyRootMotion = true;
}
