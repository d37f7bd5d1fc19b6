// The animation controller of characters and props: typed parameters that game code sets, states
// with their own timing, transitions between them, and behaviours attached to states. It runs in
// its own per-frame step, in scaled game time: advance the state, take the first transition whose
// condition holds, then tell the current state's behaviours. A model shown on its object or below
// it takes the pose of the model's clip named as the current state, cross-faded from the state
// before it over `crossFade` seconds.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/ModelPosing.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/component.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

class Animator : public Component {
  ENG_COMPONENT(Animator)
 public:
  using Condition = std::function<bool(Animator&)>;
  // Source of transitions that may leave any state.
  static constexpr std::string_view kAnyState = "Any State";

  bool applyRootMotion = false;
  float speed = 1.0f;
  float crossFade = 0.25f;  // seconds a new state's clip takes to take over a shown model

  void Update() override;

  // Controller content, set up with the scene. The first state added is the entry state.
  void addParameter(std::string name, AnimatorParameterType type, float initial = 0.0f);
  void addState(std::string name, float length = 1.0f, bool loop = true, float speed = 1.0f);
  // Triggers the condition reads are consumed when the transition is taken.
  void addTransition(std::string from, std::string to, Condition condition);
  template <class B, class... Args>
  B* addBehaviour(std::string_view stateName, Args&&... args) {
    return static_cast<B*>(attachBehaviour(stateName, std::make_unique<B>(std::forward<Args>(args)...)));
  }
  template <class B>
  B* GetBehaviour() const {
    for (StateMachineBehaviour* b : behaviours())
      if (auto* found = dynamic_cast<B*>(b)) return found;
    return nullptr;
  }

  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  // Reads bools and triggers.
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const { return params_.count(name) > 0; }

  // Jumps straight to a state, leaving the current one.
  void Play(std::string_view stateName);
  std::string currentState() const;
  float normalizedTime() const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;

 private:
  struct Parameter {
    AnimatorParameterType type;
    float value;
  };
  struct State {
    AnimatorStateInfo info;
    float timeInState = 0.0f;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
  };
  struct Transition {
    std::string from, to;
    Condition condition;
  };

  Parameter* param(std::string_view name, AnimatorParameterType type, std::string_view action);
  const Parameter* param(std::string_view name, AnimatorParameterType type, std::string_view action) const;
  State* stateNamed(std::string_view name);
  const State* stateNamed(std::string_view name) const;
  void enterEntryStateIfIdle();
  void advanceCurrentState(float dt);
  bool takeFirstTransition();
  void switchTo(State& next);
  void updateBehaviours();
  AnimatorStateInfo infoOf(const State& s) const;
  void logUnknownState(std::string_view name) const;
  StateMachineBehaviour* attachBehaviour(std::string_view stateName, std::unique_ptr<StateMachineBehaviour> behaviour);
  std::vector<StateMachineBehaviour*> behaviours() const;

  std::map<std::string, Parameter, std::less<>> params_;
  void poseModels(float dt);
  static float clipTime(const AnimatorStateInfo& info, float timeInState);

  std::vector<std::unique_ptr<State>> states_;
  std::vector<Transition> transitions_;
  State* current_ = nullptr;
  // The state left last, still showing on a model while the current one fades in.
  State* previous_ = nullptr;
  float previousTime_ = 0.0f;
  float faded_ = 0.0f;  // seconds since the current state began
  ModelPosing posing_;
  std::vector<PlayingClip> playing_;
  // Triggers read by the condition under test, so a taken transition can consume them.
  mutable std::vector<std::string>* triggerReads_ = nullptr;
};

}  // namespace eng
