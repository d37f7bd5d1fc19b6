// One wheel of a car: a suspension ray under the wheel's centre, a spring that holds the car up,
// and grip that turns motor and brake torque into pushes on the car's Rigidbody (the nearest one
// on this object or its parents). The wheel itself has no shape: only the ray meets the ground.
#pragma once

#include <cstddef>

#include "platform/component.h"
#include "platform/transform.h"

namespace eng {

class Collider;
class Rigidbody;

struct JointSpring {
  float spring = 35000.0f;     // newtons per metre of compression
  float damper = 4500.0f;      // newtons per metre per second
  float targetPosition = 0.5f; // rest point along the travel: 0 fully out, 1 fully in
};

struct WheelHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float force = 0.0f;  // the suspension's push, newtons
  Collider* collider = nullptr;
};

class WheelCollider : public Component {
  ENG_COMPONENT(WheelCollider)

 public:
  float radius = 0.5f;
  float suspensionDistance = 0.3f;  // metres of travel below the centre
  Vec3 center{0.0f};
  float motorTorque = 0.0f;  // newton metres, positive drives forward
  float brakeTorque = 0.0f;  // newton metres, never negative
  float steerAngle = 0.0f;   // degrees about the wheel's up, positive to the right
  float mass = 20.0f;
  JointSpring suspensionSpring;
  float grip = 1.0f;  // friction coefficient against the ground

  void GetWorldPose(Vec3& position, Quat& rotation) const;
  bool GetGroundHit(WheelHit& hit) const;
  bool isGrounded() const { return grounded_; }
  float rpm() const;
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  Vec3 mountPoint() const;
  bool castSuspension(Rigidbody& car);
  float pushUp(Rigidbody& car, float dt);
  void drive(Rigidbody& car, float load, float dt);
  void spinFreely(float dt);
  std::size_t wheelsOn(const Rigidbody& car);

  bool grounded_ = false;
  WheelHit hit_;
  float hitDistance_ = 0.0f;
  float compression_ = 0.0f;      // metres pushed in from fully out
  float lastCompression_ = 0.0f;
  float spin_ = 0.0f;   // radians per second
  float angle_ = 0.0f;  // degrees turned so far, for the wheel's pose
  bool missingCarLogged_ = false;
  // The car's wheel count, counted again only when a wheel joined or left or the car changed.
  const Rigidbody* countedCar_ = nullptr;
  unsigned countedVersion_ = 0;
  std::size_t carWheels_ = 1;
};

}  // namespace eng
