// Each physics step, before the world steps: cast the suspension ray, push the car up with the
// spring, then turn torque into grip along the ground. Forces stay within what the load allows.
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

namespace {

// Simulates one wheel from FixedUpdate, which first looks for the car and then casts the
// suspension ray. On the ground, the ray's compression becomes a spring force, and that force is
// the load that limits the grip in the drive step. In the air, the torques change only the wheel's
// own spin. Both paths leave their result in `spin_`, which is added up into `angle_`; the pose,
// rpm and ground hit getters read what the last step stored.
constexpr float kMinSize = 0.001f;

// Zero, negative, NaN and infinite sizes all become 0.001, because radius and mass end up in
// divisors.
float positive(float v) { return (v > 0.0f && std::isfinite(v)) ? v : kMinSize; }
float orZero(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  Vec3 down = -transform().up();
  // On the ground the centre sits one radius above the hit: a hit at 0.6 with radius 0.5 gives a
  // drop of 0.1. In the air the wheel hangs at full travel.
  float drop = grounded_ ? hitDistance_ - positive(radius) : std::max(0.0f, orZero(suspensionDistance));
  position = mountPoint() + down * drop;
  rotation = transform().rotation() * glm::angleAxis(glm::radians(orZero(steerAngle)), Vec3(0, 1, 0)) *
             glm::angleAxis(glm::radians(angle_), Vec3(1, 0, 0));
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  // `hit` is left untouched when the wheel is in the air.
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

float WheelCollider::rpm() const { return spin_ * 60.0f / (2.0f * glm::pi<float>()); }

Rigidbody* WheelCollider::attachedRigidbody() const {
  Rigidbody* car = gameObject()->GetComponentInParent<Rigidbody>();
  return (car && car->isActiveAndEnabled()) ? car : nullptr;
}

void WheelCollider::OnEnable() {
  engine().module<PhysicsWorld>().wheelSetChanged();
  countedCar_ = nullptr;
}

void WheelCollider::OnDisable() { engine().module<PhysicsWorld>().wheelSetChanged(); }

void WheelCollider::FixedUpdate() {
  Rigidbody* car = attachedRigidbody();
  if (!car) {
    if (!missingCarLogged_) Debug::LogError("WheelCollider on '" + gameObject()->name() + "' has no Rigidbody on itself or a parent; the wheel does nothing");
    missingCarLogged_ = true;
    return;
  }
  float dt = engine().time().fixedDeltaTime;
  if (!castSuspension(*car)) {
    // A grounded wheel on a kinematic car takes neither branch, so it keeps its last spin.
    spinFreely(dt);
  } else if (!car->isKinematic()) {
    float load = pushUp(*car, dt);
    drive(*car, load, dt);
  }
  angle_ = std::fmod(angle_ + glm::degrees(spin_ * dt), 360.0f);
}

Vec3 WheelCollider::mountPoint() const { return transform().TransformPoint(center); }

bool WheelCollider::castSuspension(Rigidbody& car) {
  bool wasGrounded = grounded_;
  PhysicsWorld& world = engine().module<PhysicsWorld>();
  // The ray meets what the car itself would meet, never the car or a trigger.
  LayerMask mask = 0;
  for (int layer = 0; layer < Layers::kCount; ++layer)
    if (!world.layersIgnored(car.gameObject()->layer(), layer)) mask |= maskOfLayer(layer);
  float reach = std::max(0.0f, orZero(suspensionDistance)) + positive(radius);
  RaycastHit hit;
  grounded_ = world.raycast(mountPoint(), -transform().up(), reach, mask, false, hit, &car);
  if (!grounded_) {
    compression_ = 0.0f;
    hit_ = WheelHit{};
    return false;
  }
  // The spring's speed comes from the last two compressions; a wheel that just landed has none.
  lastCompression_ = wasGrounded ? compression_ : reach - hit.distance;
  // With travel 0.3 and radius 0.5 the reach is 0.8, so a hit at 0.6 means a compression of 0.2.
  hitDistance_ = hit.distance;
  compression_ = reach - hit.distance;
  hit_ = WheelHit{hit.point, hit.normal, 0.0f, hit.collider};
  return true;
}

float WheelCollider::pushUp(Rigidbody& car, float dt) {
  float travel = std::max(0.0f, orZero(suspensionDistance));
  float rest = std::clamp(orZero(suspensionSpring.targetPosition), 0.0f, 1.0f) * travel;
  float force = suspensionSpring.spring * (compression_ - rest) + suspensionSpring.damper * (compression_ - lastCompression_) / dt;
  // The spring can only push: a fast rebound makes the damper term negative, and without this
  // clamp it would pull the car down.
  force = std::max(0.0f, orZero(force));
  hit_.force = force;
  if (force > 0.0f) car.AddForceAtPosition(transform().up() * force, mountPoint());
  return force;
}

void WheelCollider::drive(Rigidbody& car, float load, float dt) {
  float r = positive(radius);
  Vec3 n = hit_.normal;
  Vec3 ahead = glm::angleAxis(glm::radians(orZero(steerAngle)), transform().up()) * transform().forward();
  // Flattening the heading onto the ground keeps drive forces from lifting the car or pressing it
  // down on a slope.
  ahead -= n * glm::dot(ahead, n);
  if (glm::length(ahead) < 1e-5f) return;
  ahead = glm::normalize(ahead);
  Vec3 side = glm::cross(n, ahead);

  Vec3 v = car.GetPointVelocity(hit_.point);
  float forwardSpeed = glm::dot(v, ahead);
  float sideSpeed = glm::dot(v, side);
  float share = car.mass() / static_cast<float>(wheelsOn(car));

  // Brakes never push backwards: at most they stop this wheel's share of the car in one step.
  float push = orZero(motorTorque) / r;
  float brake = std::min(std::max(0.0f, orZero(brakeTorque)) / r, std::fabs(forwardSpeed) * share / dt);
  push -= std::copysign(brake, forwardSpeed);
  // The force that would cancel this wheel's share of the sideways slip in one step.
  float sideways = -sideSpeed * share / dt;
  float grips = std::max(0.0f, orZero(grip)) * load;
  float total = std::sqrt(push * push + sideways * sideways);
  // Drive and side force share one grip limit and shrink together: 3000 and 4000 make 5000, so a
  // limit of 2500 leaves 1500 and 2000.
  if (total > grips && total > 0.0f) {
    push *= grips / total;
    sideways *= grips / total;
  }
  car.AddForceAtPosition(ahead * push + side * sideways, hit_.point);
  // The spin follows the ground speed, even when the grip limit cut the push.
  spin_ = forwardSpeed / r;
}

std::size_t WheelCollider::wheelsOn(const Rigidbody& car) {
  unsigned version = engine().module<PhysicsWorld>().wheelSetVersion();
  if (countedCar_ != &car || countedVersion_ != version) {
    // At least 1, since the caller divides the car's mass by it.
    carWheels_ = std::max<std::size_t>(1, car.gameObject()->GetComponentsInChildren<WheelCollider>().size());
    countedCar_ = &car;
    countedVersion_ = version;
  }
  return carWheels_;
}

void WheelCollider::spinFreely(float dt) {
  float r = positive(radius);
  // Solid disc: mass 20 and radius 0.5 give 2.5, so a torque of 100 adds 40 radians per second
  // each second.
  float inertia = 0.5f * positive(mass) * r * r;
  spin_ += orZero(motorTorque) / inertia * dt;
  float slow = std::max(0.0f, orZero(brakeTorque)) / inertia * dt;
  // The brake stops the spin at zero instead of reversing it.
  spin_ = std::fabs(spin_) <= slow ? 0.0f : spin_ - std::copysign(slow, spin_);
}

}  // namespace eng
