// Animation controller: parameter rules, the per-frame state step, transitions and behaviours.
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine.h"

namespace eng {

namespace {
const char* typeText(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

// Each frame: enter the entry state if none runs yet, else move time on; take at most one
// transition, then the behaviours of the state that runs now get their update. A state's time
// counts from the frame after it was entered, however it was entered.
void Animator::Update() {
  // Both speeds scale this step inside the states' clocks, but the cross-fade counts it unscaled.
  const float dt = engine().time().deltaTime;
  if (current_)
    advanceCurrentState(dt);
  else
    enterEntryStateIfIdle();
  // An animator with no states has nothing to run or pose.
  if (!current_) return;
  takeFirstTransition();
  // Behaviours are handed this animator and may destroy it; the reference then tests false, and no
  // member is touched after the call.
  Ref<Animator> self(this);
  // A state entered in this step gets OnStateEnter and its first OnStateUpdate in the same frame,
  // both before any time has passed in it.
  updateBehaviours();
  if (self && current_) poseModels(dt);
}

float Animator::clipTime(const AnimatorStateInfo& info, float timeInState) {
  // A looping state wraps: 2.5 seconds into a 1 second loop samples at 0.5. Others pass their raw
  // time, which may exceed the length. The length check keeps fmod from dividing by zero.
  if (info.loop && info.length > 0.0f) return std::fmod(timeInState, info.length);
  return timeInState;
}

// The current state's clip, and the one before it while the cross-fade lasts.
void Animator::poseModels(float dt) {
  faded_ += dt;
  // The new state's part grows linearly: 0.1 seconds into a 0.25 second fade it holds 0.4 and the
  // old state 0.6. A crossFade of zero or less gives the new state everything at once.
  const float share = crossFade > 0.0f ? std::min(faded_ / crossFade, 1.0f) : 1.0f;
  playing_.clear();
  playing_.push_back({&current_->info.name, clipTime(current_->info, current_->timeInState), share, false});
  if (previous_ && share < 1.0f) {
    // The state being left keeps moving at its own speed while it fades, on a separate clock
    // because advanceCurrentState only moves the current state.
    const float rate = std::max(speed, 0.0f) * std::max(previous_->info.speed, 0.0f);
    previousTime_ += dt * rate;
    playing_.push_back({&previous_->info.name, clipTime(previous_->info, previousTime_), 1.0f - share, false});
  }
  posing_.pose(*this, playing_);
}

void Animator::addParameter(std::string name, AnimatorParameterType type, float initial) {
  // Every type is stored as a float, so bools and triggers are reduced to exactly 0 or 1 and ints
  // are rounded; GetInteger can then cut the fraction off without changing the value.
  if (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger) initial = initial != 0.0f ? 1.0f : 0.0f;
  if (type == AnimatorParameterType::Int) initial = std::round(initial);
  // Adding a name again replaces both its type and its value.
  params_[std::move(name)] = {type, initial};
}

void Animator::addState(std::string name, float length, bool loop, float stateSpeed) {
  // States are found by name and the first match wins, so a second state of the same name could
  // never be reached.
  if (stateNamed(name)) {
    Debug::LogError("Animator: " + gameObject()->name() + " already has a state \"" + name + "\"");
    return;
  }
  // Each state has its own allocation, so current_, previous_ and the name pointers in playing_
  // stay valid when states_ grows.
  auto s = std::make_unique<State>();
  s->info.name = std::move(name);
  s->info.length = length;
  s->info.loop = loop;
  s->info.speed = stateSpeed;
  states_.push_back(std::move(s));
}

void Animator::addTransition(std::string from, std::string to, Condition condition) {
  // Both ends must exist already, so states are added before the transitions that join them.
  if (from != kAnyState && !stateNamed(from)) return logUnknownState(from);
  if (!stateNamed(to)) return logUnknownState(to);
  // Calling an empty std::function throws, so a transition without a condition is refused here,
  // not when it is first tested.
  if (!condition) {
    Debug::LogError("Animator: the transition " + from + " -> " + to + " on " + gameObject()->name() + " has no condition");
    return;
  }
  transitions_.push_back({std::move(from), std::move(to), std::move(condition)});
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Parameter* p = param(name, AnimatorParameterType::Float, "set")) p->value = value;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (Parameter* p = param(name, AnimatorParameterType::Int, "set")) p->value = static_cast<float>(value);
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* p = param(name, AnimatorParameterType::Bool, "set")) p->value = value ? 1.0f : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
  // The trigger stays set across frames until a taken transition consumes it or ResetTrigger
  // clears it.
  if (Parameter* p = param(name, AnimatorParameterType::Trigger, "set")) p->value = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* p = param(name, AnimatorParameterType::Trigger, "reset")) p->value = 0.0f;
}

float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = param(name, AnimatorParameterType::Float, "read");
  return p ? p->value : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = param(name, AnimatorParameterType::Int, "read");
  return p ? static_cast<int>(p->value) : 0;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = params_.find(name);
  if (it != params_.end() && it->second.type == AnimatorParameterType::Trigger) {
    // While takeFirstTransition tests a condition, each set trigger it reads is noted for
    // consuming. Reads at other times find triggerReads_ null and consume nothing.
    if (triggerReads_ && it->second.value != 0.0f) triggerReads_->emplace_back(name);
    return it->second.value != 0.0f;
  }
  const Parameter* p = param(name, AnimatorParameterType::Bool, "read");
  return p && p->value != 0.0f;
}

void Animator::Play(std::string_view stateName) {
  State* s = stateNamed(stateName);
  if (!s) return logUnknownState(stateName);
  // Naming the current state restarts it, with its exit and enter calls.
  switchTo(*s);
}

std::string Animator::currentState() const { return current_ ? current_->info.name : std::string(); }

float Animator::normalizedTime() const { return current_ ? infoOf(*current_).normalizedTime : 0.0f; }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const { return current_ ? infoOf(*current_) : AnimatorStateInfo{}; }

// ---- private --------------------------------------------------------------------------------

Animator::Parameter* Animator::param(std::string_view name, AnimatorParameterType type, std::string_view action) {
  return const_cast<Parameter*>(std::as_const(*this).param(name, type, action));
}

const Animator::Parameter* Animator::param(std::string_view name, AnimatorParameterType type, std::string_view action) const {
  // The map's transparent comparison lets a string_view be looked up without building a string.
  auto it = params_.find(name);
  const std::string where = "Animator: " + gameObject()->name() + " cannot " + std::string(action) + " ";
  if (it == params_.end()) {
    Debug::LogError(where + "the unknown parameter \"" + std::string(name) + "\"");
    return nullptr;
  }
  // Types must match exactly: reading an int parameter through GetFloat logs an error and gives 0.
  if (it->second.type != type) {
    Debug::LogError(where + "\"" + std::string(name) + "\" as a " + typeText(type) + "; it is a " + typeText(it->second.type));
    return nullptr;
  }
  return &it->second;
}

Animator::State* Animator::stateNamed(std::string_view name) {
  return const_cast<State*>(std::as_const(*this).stateNamed(name));
}

const Animator::State* Animator::stateNamed(std::string_view name) const {
  for (const auto& s : states_)
    if (s->info.name == name) return s.get();
  return nullptr;
}

void Animator::enterEntryStateIfIdle() {
  if (!current_ && !states_.empty()) switchTo(*states_.front());
}

void Animator::advanceCurrentState(float dt) {
  // Negative speeds count as zero, so time in a state never runs backwards.
  const float rate = std::max(speed, 0.0f) * std::max(current_->info.speed, 0.0f);
  current_->timeInState += dt * rate;
}

// Transitions out of any state are tried before those of the current state, in the order added;
// one into the state that already runs is not taken, or it would restart the state every frame.
bool Animator::takeFirstTransition() {
  // The first pass tries only transitions out of any state, the second only those that name the
  // current state.
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < transitions_.size(); ++i) {
      // A copy, because the condition and the behaviours run below can add transitions, and a
      // growing vector would invalidate a reference.
      const Transition t = transitions_[i];
      const bool fromAny = t.from == kAnyState;
      if (pass == 0 ? !fromAny : (fromAny || t.from != current_->info.name)) continue;
      // Only any-state transitions are barred here; one that names the same state at both ends is
      // taken and restarts it.
      if (fromAny && t.to == current_->info.name) continue;
      std::vector<std::string> reads;
      triggerReads_ = &reads;
      const bool holds = t.condition(*this);
      triggerReads_ = nullptr;
      if (!holds) continue;
      // Triggers are cleared only once the condition holds, and before the switch, so the
      // behaviours called there already see them unset. One skipped by a short-circuited "or" was
      // not read and stays set.
      for (const std::string& trigger : reads) params_.find(trigger)->second.value = 0.0f;
      if (State* next = stateNamed(t.to)) switchTo(*next);
      return true;
    }
  return false;
}

void Animator::switchTo(State& next) {
  Ref<Animator> self(this);
  if (State* old = current_) {
    // Taken before anything changes, so the exit calls see how far the old state got.
    const AnimatorStateInfo info = infoOf(*old);
    for (const auto& b : old->behaviours) b->OnStateExit(*this, info);
    if (!self) return;
  }
  if (current_ && current_ != &next) {
    previous_ = current_;
    // Saved before the reset below and kept apart from the state's own clock. A switch during a
    // fade drops the older of the two fading states at once.
    previousTime_ = current_->timeInState;
  }
  faded_ = 0.0f;
  current_ = &next;
  next.timeInState = 0.0f;
  const AnimatorStateInfo info = infoOf(next);
  for (const auto& b : next.behaviours) b->OnStateEnter(*this, info);
}

void Animator::updateBehaviours() {
  if (!current_) return;
  const AnimatorStateInfo info = infoOf(*current_);
  // The loop stays with the state it began on, and its snapshot, even if a behaviour switches
  // state.
  for (const auto& b : current_->behaviours) b->OnStateUpdate(*this, info);
}

AnimatorStateInfo Animator::infoOf(const State& s) const {
  AnimatorStateInfo info = s.info;
  // Not wrapped for loops: 3 seconds into a 2 second state gives 1.5. A state without length
  // reports 0.
  info.normalizedTime = s.info.length > 0.0f ? s.timeInState / s.info.length : 0.0f;
  return info;
}

StateMachineBehaviour* Animator::attachBehaviour(std::string_view stateName, std::unique_ptr<StateMachineBehaviour> behaviour) {
  State* s = stateNamed(stateName);
  if (!s) {
    logUnknownState(stateName);
    return nullptr;
  }
  // The state owns the behaviour; callers get a borrowed pointer. For an unknown state the
  // behaviour is destroyed on return.
  s->behaviours.push_back(std::move(behaviour));
  return s->behaviours.back().get();
}

std::vector<StateMachineBehaviour*> Animator::behaviours() const {
  std::vector<StateMachineBehaviour*> out;
  // Ordered by state, then by attachment, which decides the match GetBehaviour returns first.
  for (const auto& s : states_)
    for (const auto& b : s->behaviours) out.push_back(b.get());
  return out;
}

void Animator::logUnknownState(std::string_view name) const {
  Debug::LogError("Animator: " + gameObject()->name() + " has no state \"" + std::string(name) + "\"");
}

}  // namespace eng
