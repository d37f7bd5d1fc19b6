// Chase camera placement.
#include "vehicle/VehicleCamera.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/interpolation.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/time.h"

namespace {
// Sideways drift of 5 m/s to the vehicle's right gives a bank target of -10 degrees; the target
// stops growing at 35, reached at 17.5 m/s.
constexpr float kBankPerDrift = -2.0f;
constexpr float kBankTargetLimit = 35.0f;
constexpr float kRollLimit = 10.0f;
// Speeds are shown to the player times 3; the widest view comes at 150 of those (50 m/s).
constexpr float kShownSpeedFactor = 3.0f;
constexpr float kWidestAtShownSpeed = 150.0f;
// In shown units, so about 0.67 m/s backwards: a slight roll back does not swing the camera round.
constexpr float kReverseShownSpeed = -2.0f;
}  // namespace

void VehicleCamera::Start() {
  if (eng::GameObject* car = playerCar.get()) playerRigid = car->GetComponent<eng::Rigidbody>();
}

void VehicleCamera::Update() {
  if (!playerCar) return;
  followVehicleBody();
  eng::Rigidbody* body = playerRigid.get();
  if (!body) return;
  bankWithDrift(*body);
  widenViewWithSpeed(*body);
}

// The spawner may hand over a vehicle after this camera started, or replace it.
void VehicleCamera::followVehicleBody() {
  eng::Rigidbody* body = playerCar->GetComponent<eng::Rigidbody>();
  // A vehicle without a Rigidbody clears the reference too, so banking, widening and placement all
  // stop until one is found.
  if (playerRigid.get() != body) playerRigid = body;
}

void VehicleCamera::bankWithDrift(const eng::Rigidbody& body) {
  const float lateral = playerCar->transform().InverseTransformDirection(body.velocity()).x;
  const float target = std::clamp(lateral * kBankPerDrift, -kBankTargetLimit, kBankTargetLimit);
  // The eased angle may run to 35 while LateUpdate applies at most 10, so after a hard drift the
  // roll holds at its limit until this value has eased back below it.
  tiltAngle = eng::lerp(tiltAngle, target, eng::Time::deltaTime() * 2.0f);
}

void VehicleCamera::widenViewWithSpeed(const eng::Rigidbody& body) {
  eng::Camera* camera = gameObject()->GetComponentInChildren<eng::Camera>();
  if (!camera) return;
  const float shownSpeed = glm::length(body.velocity()) * kShownSpeedFactor;
  // Uses speed in any direction, so reversing widens the view too. With the default limits, 25 m/s
  // shows as 75, half of 150, and gives 60 degrees.
  camera->fieldOfView = eng::lerp(minimumFOV, maximumFOV, shownSpeed / kWidestAtShownSpeed);
}

void VehicleCamera::LateUpdate() {
  eng::GameObject* car = playerCar.get();
  eng::Rigidbody* body = playerRigid.get();
  if (!car || !body) return;
  const eng::Transform& carPose = car->transform();
  const float forwardSpeed = carPose.InverseTransformDirection(body->velocity()).z;

  float wantedYaw = carPose.eulerAngles().y;
  const float wantedHeight = carPose.position().y + height;
  // Reversing: the camera swings round to the front and looks back at the vehicle.
  if (forwardSpeed * kShownSpeedFactor < kReverseShownSpeed && reverseCam) wantedYaw += 180.0f;

  const float dt = eng::Time::deltaTime();
  const float yaw = eng::lerpAngle(transform().eulerAngles().y, wantedYaw, rotationDamping * dt);
  const float y = eng::lerp(transform().position().y, wantedHeight, heightDamping * dt);
  // Only the eased yaw turns the offset, so the vehicle's pitch and roll do not move the camera.
  // At yaw 0 with the vehicle at z 100 and distance 10, this gives z 90.
  const eng::Vec3 behind = carPose.position() - eng::eulerToQuat(eng::Vec3(0.0f, yaw, 0.0f)) * eng::Vec3(0.0f, 0.0f, distance);

  if (highwayCam) {
    // Rotation is left as it is here, so neither the bank nor the eased yaw is stored, and the
    // next frame eases from the same angle again.
    transform().setPosition(eng::Vec3(0.0f, y, behind.z));
    return;
  }
  transform().setPosition(eng::Vec3(behind.x, y, behind.z));
  transform().LookAt(carPose.position() + eng::Vec3(0.0f, heightOffset, 0.0f));
  eng::Vec3 angles = transform().eulerAngles();
  // LookAt sets the whole rotation, so the roll has to be written after it or it would be lost.
  angles.z = std::clamp(tiltAngle, -kRollLimit, kRollLimit);
  transform().setEulerAngles(angles);
}
