// Attached to a state whose animation must not carry the character along (pain, for one): root
// motion is off while the state runs.
#pragma once

#include "platform/animation/StateMachineBehaviour.h"

class RootMotionOff : public eng::StateMachineBehaviour {
 public:
  float ColliderTestTime = 0.0f;  // kept with the art; no behaviour

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
  void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};
