// The physics module of the engine: one Bullet world per engine, stepped at the fixed step
// (0.02 s), with every enabled collider, body and character controller in it. Poses flow both ways:
// code that moves an object moves its collider before the next step, and the step writes the
// poses of moving bodies back to their objects. Contact steps are delivered inside the step.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

class btRigidBody;

namespace eng {

class CharacterController;
class Rigidbody;

struct SweepHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float fraction = 1.0f;  // share of the swept path travelled before the touch
  Collider* collider = nullptr;
};

class PhysicsWorld : public EngineModule {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  // Routes every block the physics library takes for itself through `take` and `give` (a benchmark
  // counts them). Call it before any engine exists: blocks already taken must go back the same way.
  static void useLibraryAllocator(void* (*take)(std::size_t), void (*give)(void*));

  Vec3 gravity() const;
  void setGravity(const Vec3& gravity);
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  void ignoreLayerCollision(int a, int b, bool ignore);
  bool layersIgnored(int a, int b) const;
  int stepCount() const { return steps_; }
  // Counts every wheel or body joining or leaving, so a wheel can keep its count of the car's
  // wheels and look again only when the set changed.
  unsigned wheelSetVersion() const { return wheelSetVersion_; }
  void wheelSetChanged() { ++wheelSetVersion_; }

  void fixedStep(float dt) override;

  // What the step carries: bodies it integrates, bodies standing in it as colliders (frozen on
  // every axis), and bodies whose shapes sit in a compound (several, or one off the centre of mass).
  struct Census {
    int simulated = 0;
    int frozen = 0;
    int compound = 0;
  };
  Census census() const;

  // Members join on enable and leave on disable, so a destroyed or deactivated object stops
  // colliding at once and no contact step ever reaches it afterwards.
  void addCollider(Collider* collider);
  void removeCollider(Collider* collider);
  void addBody(Rigidbody* body);
  void removeBody(Rigidbody* body);
  void bodyChanged(Rigidbody* body);  // mass, kinematic switch or centre of mass
  // Builds whatever joined or changed since the last step; cheap when nothing did.
  void syncStructure();
  // Also brings every collider to its object's current pose (done before each step).
  void syncTransforms();

  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask, bool hitTriggers,
               RaycastHit& hit, const Rigidbody* ignore = nullptr);
  std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                     bool hitTriggers);
  std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask mask, bool hitTriggers);
  // Sweeps the controller's capsule (its centre moving from `from` to `to`) against solid colliders.
  bool sweepController(const CharacterController& controller, const Vec3& from, const Vec3& to, SweepHit& hit);
  // Solid colliders the controller's capsule overlaps where it now stands; `fraction` holds the depth.
  std::vector<SweepHit> controllerOverlaps(const CharacterController& controller);
  // Puts the controller's collider where its object now stands, for the queries that follow.
  void placeController(const CharacterController& controller);
  Bounds boundsOf(const Collider& collider) const;

  struct Impl;  // the Bullet side, private to the source

 private:
  static void bindBody(Rigidbody& rb, btRigidBody* body);
  static void applyBodySettings(Rigidbody& rb);

  Engine& engine_;
  std::unique_ptr<Impl> impl_;
  bool queriesHitTriggers_ = true;
  int steps_ = 0;
  unsigned wheelSetVersion_ = 0;
};

}  // namespace eng
