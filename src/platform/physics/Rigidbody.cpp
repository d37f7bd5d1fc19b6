// A rigid body's settings and pushes, passed straight to its Bullet body (built on first use).
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

namespace {

btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
Vec3 toGlm(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A floor for masses that setMass turns down. Mass has to stay above zero because Bullet treats a
// body of zero mass as static.
constexpr float kMinMass = 1e-4f;
constexpr float kStep = 0.02f;  // the engine's physics step, which drag is measured against

// Drag takes drag x step of the speed away each step; Bullet's damping works per second instead.
float dampingFor(float drag) {
  // Drag of 50 or more would take the whole speed in one step, so the kept share stops at zero.
  // Below zero, pow could return NaN or a share that grows again with more drag.
  float keptPerStep = std::max(0.0f, 1.0f - drag * kStep);
  // Bullet scales speed by (1 - damping)^dt, so the share kept per step is raised to the 50 steps
  // of a second. Drag 1 keeps 0.98 a step, 0.98^50 is about 0.364, and damping becomes about
  // 0.636; over 0.02 s Bullet then gets back to 0.98.
  return std::clamp(1.0f - std::pow(keptPerStep, 1.0f / kStep), 0.0f, 1.0f);
}

btVector3 linearFactor(int bits) {
  using namespace RigidbodyConstraints;
  // Factors multiply per world axis: 1 leaves motion alone and 0 removes it. FreezePositionY alone
  // gives (1, 0, 1).
  return btVector3((bits & FreezePositionX) ? 0 : 1, (bits & FreezePositionY) ? 0 : 1, (bits & FreezePositionZ) ? 0 : 1);
}

btVector3 angularFactor(int bits) {
  using namespace RigidbodyConstraints;
  return btVector3((bits & FreezeRotationX) ? 0 : 1, (bits & FreezeRotationY) ? 0 : 1, (bits & FreezeRotationZ) ? 0 : 1);
}

}  // namespace

// ---- settings ----------------------------------------------------------------------------------

void Rigidbody::setMass(float mass) {
  // Written as a negated comparison so that NaN, which fails every comparison, is caught along
  // with zero and negative masses. Infinity needs its own test.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    Debug::LogError("Rigidbody on '" + gameObject()->name() + "': mass " + toText(mass) +
                    " is not a positive number; using " + toText(kMinMass));
    mass = kMinMass;
  }
  mass_ = mass;
  // While disabled, the mass is only stored. An enabled body tells the world, which takes the
  // change in at its next syncStructure, and body() triggers that.
  if (isActiveAndEnabled()) engine().module<PhysicsWorld>().bodyChanged(this);
}

Vec3 Rigidbody::velocity() const {
  const btRigidBody* b = body();
  return b ? toGlm(b->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
  if (!finite(v)) {
    Debug::LogError("Rigidbody on '" + gameObject()->name() + "': a velocity that is not a number is ignored");
    return;
  }
  // Stored before the body is looked up, so a velocity set while there is no Bullet body can still
  // be read back through velocity().
  pendingVelocity_ = v;
  btRigidBody* b = body();
  if (!b || kinematic_) return;
  // Bullet sets velocity past the frozen axes, so the lock is applied here.
  b->setLinearVelocity(toBt(v) * b->getLinearFactor());
  // Bullet does not move a sleeping body, so without the wake-up the new velocity would have no
  // effect until something else woke it.
  b->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
  const btRigidBody* b = body();
  return b ? toGlm(b->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
  if (!finite(w)) {
    Debug::LogError("Rigidbody on '" + gameObject()->name() + "': an angular velocity that is not a number is ignored");
    return;
  }
  pendingAngularVelocity_ = w;
  btRigidBody* b = body();
  if (!b || kinematic_) return;
  b->setAngularVelocity(toBt(w) * b->getAngularFactor());
  b->activate(true);
}

void Rigidbody::setUseGravity(bool use) {
  useGravity_ = use;
  applySettings();
}

void Rigidbody::setDrag(float drag) {
  drag_ = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
  applySettings();
}

void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
  applySettings();
}

void Rigidbody::setConstraints(int bits) {
  const bool wasFrozen = constraints_ == RigidbodyConstraints::FreezeAll;
  // Bits outside FreezeAll are dropped, so the equality tests against FreezeAll here stay exact.
  constraints_ = bits & RigidbodyConstraints::FreezeAll;
  // A body frozen on every axis stands outside the dynamics: freezing or thawing it rebuilds it.
  if (wasFrozen != (constraints_ == RigidbodyConstraints::FreezeAll) && isActiveAndEnabled())
    engine().module<PhysicsWorld>().bodyChanged(this);
  applySettings();
  if (btRigidBody* b = body(); b && !kinematic_) {
    // Bullet's factors scale forces and impulses but leave speed the body already has. Velocity
    // (3, 2, 0) with X newly frozen must be cut to (0, 2, 0), or the body would go on drifting
    // along X.
    b->setLinearVelocity(b->getLinearVelocity() * linearFactor(constraints_));
    b->setAngularVelocity(b->getAngularVelocity() * angularFactor(constraints_));
    b->activate(true);
  }
}

void Rigidbody::setIsKinematic(bool kinematic) {
  // An unchanged value must not reach bodyChanged, which would make the world redo its work for
  // this body.
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (isActiveAndEnabled()) engine().module<PhysicsWorld>().bodyChanged(this);
}

Vec3 Rigidbody::centerOfMass() const {
  body();  // the automatic centre is known once the shape is built
  return com_;
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
  if (!finite(local)) {
    Debug::LogError("Rigidbody on '" + gameObject()->name() + "': a centre of mass that is not a number is ignored");
    return;
  }
  com_ = local;
  // Marks the centre as chosen by the caller; ResetCenterOfMass clears only this mark and leaves
  // the number in com_.
  comSet_ = true;
  if (isActiveAndEnabled()) engine().module<PhysicsWorld>().bodyChanged(this);
}

void Rigidbody::ResetCenterOfMass() {
  comSet_ = false;
  if (isActiveAndEnabled()) engine().module<PhysicsWorld>().bodyChanged(this);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  const btRigidBody* b = body();
  // The origin of a Bullet body's transform is its centre of mass, not the object's position.
  // Without a body, the local centre is carried through the object's transform instead.
  return b ? toGlm(b->getWorldTransform().getOrigin()) : transform().TransformPoint(com_);
}

// ---- pushes ------------------------------------------------------------------------------------

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (!finite(force)) {
    Debug::LogError("Rigidbody on '" + gameObject()->name() + "': a force that is not a number is ignored");
    return;
  }
  btRigidBody* b = body();
  // A push on a kinematic body, or with no Bullet body present, is dropped and not kept for later.
  if (!b || kinematic_) return;
  btVector3 f = toBt(force);
  // Forces act over the coming step, impulses change speed at once. Bullet divides both by mass,
  // so the two modes that ignore mass multiply by it first. With mass 2 and a value of 3,
  // VelocityChange applies impulse 6 and adds speed 3, while Acceleration applies force 6 and adds
  // 0.06 over one 0.02 s step.
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(f); break;
    case ForceMode::Acceleration: b->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b->applyCentralImpulse(f * mass_); break;
  }
  b->activate(true);
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
  AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!finite(torque)) {
    Debug::LogError("Rigidbody on '" + gameObject()->name() + "': a torque that is not a number is ignored");
    return;
  }
  btRigidBody* b = body();
  if (!b || kinematic_) return;
  btVector3 t = toBt(torque);
  // Acceleration and velocity change ignore the body's inertia, as they ignore its mass.
  btVector3 inertia = b->getLocalInertia();
  btMatrix3x3 basis = b->getWorldTransform().getBasis();
  // Local inertia is diagonal only in the body's own axes. `v * basis` multiplies by the
  // transpose, turning the world vector into those axes; each part is scaled and the result turned
  // back. Unrotated with inertia (2, 4, 6), (0, 3, 0) becomes (0, 12, 0), which Bullet divides by
  // 4 to give 3 again.
  auto throughInertia = [&](const btVector3& v) {
    btVector3 local = v * basis;
    return basis * btVector3(local.x() * inertia.x(), local.y() * inertia.y(), local.z() * inertia.z());
  };
  switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    case ForceMode::Acceleration: b->applyTorque(throughInertia(t)); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b->applyTorqueImpulse(throughInertia(t)); break;
  }
  b->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vec3& localTorque, ForceMode mode) {
  AddTorque(transform().TransformDirection(localTorque), mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (!finite(force) || !finite(worldPoint)) {
    Debug::LogError("Rigidbody on '" + gameObject()->name() + "': a force or point that is not a number is ignored");
    return;
  }
  btRigidBody* b = body();
  if (!b || kinematic_) return;
  btVector3 f = toBt(force);
  // Bullet wants the point relative to the centre of mass, in world axes. Force (0, 10, 0) with
  // arm (2, 0, 0) adds torque (0, 0, 20) to the straight push.
  btVector3 arm = toBt(worldPoint) - b->getWorldTransform().getOrigin();
  switch (mode) {
    case ForceMode::Force: b->applyForce(f, arm); break;
    // Only mass is cancelled here; the spin that results still depends on the body's inertia,
    // unlike the same mode in AddTorque.
    case ForceMode::Acceleration: b->applyForce(f * mass_, arm); break;
    case ForceMode::Impulse: b->applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: b->applyImpulse(f * mass_, arm); break;
  }
  b->activate(true);
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  const btRigidBody* b = body();
  if (!b) return pendingVelocity_;
  // Adds the spin's share, angular velocity cross arm, to the linear velocity. Spin (0, 2, 0) at
  // arm (1, 0, 0) contributes (0, 0, -2). The fallback above has no such share.
  return toGlm(b->getVelocityInLocalPoint(toBt(worldPoint) - b->getWorldTransform().getOrigin()));
}

void Rigidbody::MovePosition(const Vec3& position) {
  if (!finite(position)) {
    Debug::LogError("Rigidbody on '" + gameObject()->name() + "': a target position that is not a number is ignored");
    return;
  }
  // Only records the target and raises its flag; nothing moves in this call, and a second call
  // replaces the first target.
  movePosition_ = position;
  hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) || !std::isfinite(rotation.w)) {
    Debug::LogError("Rigidbody on '" + gameObject()->name() + "': a target rotation that is not a number is ignored");
    return;
  }
  // Only a unit quaternion is a pure rotation, so the length is taken out before it is stored.
  moveRotation_ = glm::normalize(rotation);
  hasRotationTarget_ = true;
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* b = body();
  return b && !kinematic_ && !b->isActive();
}

void Rigidbody::Sleep() {
  if (btRigidBody* b = body(); b && !kinematic_) {
    // Speeds are cleared first, since a body put to sleep with speed left would carry on with it
    // when woken.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = body(); b && !kinematic_) b->activate(true);
}

// ---- lifecycle ---------------------------------------------------------------------------------

void Rigidbody::OnEnable() { engine().module<PhysicsWorld>().addBody(this); }

void Rigidbody::OnDisable() { engine().module<PhysicsWorld>().removeBody(this); }

// Brings pending structure changes in before handing out the pointer, so callers see a body that
// matches the current settings. The result may be null and may be replaced by a later rebuild, so
// fetch it again for each use. A disabled component skips the sync.
btRigidBody* Rigidbody::body() {
  if (isActiveAndEnabled()) engine().module<PhysicsWorld>().syncStructure();
  return body_;
}

// Even a const read such as velocity() can therefore make the world build what is pending.
const btRigidBody* Rigidbody::body() const { return const_cast<Rigidbody*>(this)->body(); }

void Rigidbody::applySettings() {
  // Reads body_ directly, so changing a setting starts no build; with no body, the values just
  // stay in their fields.
  if (!body_) return;
  body_->setDamping(dampingFor(drag_), dampingFor(angularDrag_));
  body_->setLinearFactor(linearFactor(constraints_));
  body_->setAngularFactor(angularFactor(constraints_));
  PhysicsWorld& world = engine().module<PhysicsWorld>();
  if (useGravity_) {
    // The flag decides whether the world's gravity reaches this body when the world hands it out,
    // and setGravity sets the body's own value. Both are needed: the flag alone would leave the
    // old pull in place, and a zero alone would be overwritten by the next world gravity change.
    body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(toBt(world.gravity()));
  } else {
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
}

}  // namespace eng
