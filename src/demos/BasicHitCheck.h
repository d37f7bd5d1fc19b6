// Attached to an attack state of the ability demo's character: once per pass through the state,
// when the swing reaches its hit moment, it asks the ability controller for one hit check.
#pragma once

#include "platform/animation/StateMachineBehaviour.h"
#include "platform/object.h"

class ASCLBasicController;

class BasicHitCheck : public eng::StateMachineBehaviour {
 public:
  float colliderTestTime = 0.0f;  // fraction of the state's length
  bool collChecked = false;
  eng::Ref<ASCLBasicController> abilityController;

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
  void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;

 private:
  bool reportedMissing_ = false;
};
