// Component helpers: enable switch, named operations, delayed calls and routines.
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/log.h"

namespace eng {

// Passes a component's requests on to the engine, which keeps the delayed calls and routines.
// Invoke stores only an operation's name; once due, the engine comes back through call(), so an
// unknown name is logged only then. transform() and engine() need an owner, hence the owner_
// checks before engine() is used.
Transform& Component::transform() const { return owner_->transform(); }

// Reaching this base body marks the step as empty and runsStep() then skips it for good, so an
// override must not call it.
void Component::Update() { emptySteps_ |= kUpdate; }
void Component::LateUpdate() { emptySteps_ |= kLateUpdate; }
void Component::FixedUpdate() { emptySteps_ |= kFixedUpdate; }
void Component::OnGUI() { emptySteps_ |= kGui; }
void Component::OnPreRender() { emptySteps_ |= kPreRender; }
void Component::OnPostRender() { emptySteps_ |= kPostRender; }
Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an owner only the flag changes; refreshComponent reads it later.
  if (owner_ && alive()) owner_->engine().refreshComponent(this);
}

bool Component::call(std::string_view operation, const Arg& arg) {
  const OperationTable* ops = operations();
  const OperationTable::Fn* fn = ops ? ops->find(operation) : nullptr;
  if (!fn) {
    Debug::LogError(std::string(typeName()) + " has no operation '" + std::string(operation) + "'");
    return false;
  }
  (*fn)(*this, arg);
  return true;
}

void Component::Invoke(std::string_view operation, float delay) {
  // A negative period means the call runs once.
  if (owner_) engine().scheduleCall(this, std::string(operation), delay, -1.0);
}

void Component::InvokeRepeating(std::string_view operation, float firstDelay, float period) {
  // A period of 0 is raised to 0.0001 s, and a call fires at most once per frame.
  if (owner_) engine().scheduleCall(this, std::string(operation), firstDelay, period);
}

void Component::CancelInvoke() {
  if (owner_) engine().cancelCalls(this, {});
}

void Component::CancelInvoke(std::string_view operation) {
  // An empty name would cancel every call.
  if (owner_ && !operation.empty()) engine().cancelCalls(this, operation);
}

bool Component::IsInvoking(std::string_view operation) const {
  return owner_ && engine().isScheduled(this, operation);
}

void Component::StartCoroutine(Routine routine) {
  if (!owner_ || !alive() || !owner_->activeInHierarchy()) {
    Debug::LogError(std::string(typeName()) + ": a routine cannot start on an inactive object");
    return;
  }
  // Runs the routine up to its first wait before returning.
  engine().startRoutine(this, std::move(routine));
}

void Component::StopAllCoroutines() {
  if (owner_) engine().stopRoutines(this);
}

}  // namespace eng
