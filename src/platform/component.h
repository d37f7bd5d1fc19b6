// Base of every behaviour. The engine calls the lifecycle steps in its fixed order: wake-up and
// enable when the object is first active, start just before the first frame, then per frame,
// late, physics step, contacts and the GUI pass; disable and destroy at the end.
#pragma once

#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/operations.h"

namespace eng {

class Engine;
class GameObject;
class Transform;
class Routine;
// Defined by the physics layer; the core only passes them through.
class Collider;
struct Collision;
struct ControllerColliderHit;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  virtual std::string_view typeName() const = 0;
  // The named operations of this class, or none.
  virtual const OperationTable* operations() const { return nullptr; }
  // Among the components starting in the same frame, lower orders start first, creation order
  // otherwise. A component that reads what others set in their start (the kit's weapon manager
  // reads the start weapon the loadout sets) returns a higher order.
  virtual int startOrder() const { return 0; }

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Active object and enabled component: the component gets its steps.
  bool isActiveAndEnabled() const { return running_ && alive(); }

  // Runs a named operation of this component. Unknown names are logged and ignored.
  bool call(std::string_view operation, const Arg& arg = {});

  // Delayed calls by name, in scaled game time.
  void Invoke(std::string_view operation, float delay);
  void InvokeRepeating(std::string_view operation, float firstDelay, float period);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  bool IsInvoking(std::string_view operation) const;

  // Timed routines. They end the moment their object is destroyed or switched off, or this
  // component is destroyed; switching only the component off leaves them running.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

  // Lifecycle steps.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The per-frame steps do nothing unless a class fills them in; the engine stops calling a step a
  // component's class leaves empty once it has seen that (its first call).
  virtual void Update();
  virtual void LateUpdate();
  virtual void FixedUpdate();
  virtual void OnGUI();
  virtual void OnPreRender();
  virtual void OnPostRender();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Contact steps, delivered by the physics layer inside the physics step.
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit&) {}

 private:
  friend class Engine;
  friend class GameObject;
  // Per-frame, late, physics and GUI steps wait for start: a component made during a frame's
  // per-frame steps gets none of that frame's later steps before its own start.
  bool runsSteps() const { return running_ && started_ && alive(); }
  enum Step : unsigned char { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kGui = 8, kPreRender = 16, kPostRender = 32 };
  bool runsStep(Step step) const { return !(emptySteps_ & step) && runsSteps(); }
  unsigned char emptySteps_ = 0;  // the steps found empty in this component's class
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool running_ = false;   // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
};

}  // namespace eng
