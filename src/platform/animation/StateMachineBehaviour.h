// Game code attached to one state of an animation controller: told when the state is entered,
// once per frame while it runs, and when it is left (a hit check at the swing's moment).
#pragma once

#include <string>
#include <string_view>

namespace eng {

class Animator;

struct AnimatorStateInfo {
  std::string name;
  float length = 1.0f;         // seconds at speed 1
  float speed = 1.0f;
  bool loop = true;
  // Time in the state over its length: 0.5 halfway through the first round, 2 after two rounds.
  float normalizedTime = 0.0f;
  bool IsName(std::string_view n) const { return name == n; }
};

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

}  // namespace eng
