// Driving, braking, the hit by the player and the recovery of one traffic car.
#include "vehicle/TrafficCarController.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/interpolation.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/random.h"
#include "platform/render/Light.h"
#include "platform/render/TrailRenderer.h"
#include "platform/time.h"
#include "vehicle/TrafficPooling.h"
#include "vehicle/VehicleSupport.h"

namespace {
constexpr float kObstacleRange = 10.0f;
constexpr float kRecoveryLead = 20.0f;  // metres ahead of the player before a hit car drives on
// With the default limit of 50, draws lie between 40 and 60.
constexpr float kSpeedSpread = 10.0f;
constexpr float kNightBrakeGlow = 0.35f;
constexpr float kHazardBright = 3.0f;
}  // namespace

// The name in this table is the one Start passes to InvokeRepeating, so the two have to change
// together.
const eng::OperationTable* TrafficCarController::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<TrafficCarController>({
      {"RandomizeSpeed", &TrafficCarController::RandomizeSpeed},
  });
  return &table;
}

// The first frame, after the pool has said whether it is night.
void TrafficCarController::Start() {
  player = vehicle::findPlayerVehicle();
  wc.clear();
  for (eng::WheelCollider* wheel : gameObject()->GetComponentsInChildren<eng::WheelCollider>()) wc.emplace_back(wheel);
  // Height and limit are noted before anything alters them: recovery puts the car back at defY,
  // and each speed draw is centred on defMaximumSpeed.
  defY = transform().position().y;
  defMaximumSpeed = maximumSpeed;
  auto* body = gameObject()->GetComponent<eng::Rigidbody>();
  if (!body) eng::Debug::LogError("TrafficCarController: traffic car '" + gameObject()->name() + "' has no Rigidbody");
  if (body && CoM) body->setCenterOfMass(CoM->transform().localPosition());
  else if (body) eng::Debug::LogError("TrafficCarController: CoM is not set on '" + gameObject()->name() + "'");
  if (body) body->AddRelativeForce(eng::Vec3(0.0f, 0.0f, 5.0f), eng::ForceMode::VelocityChange);
  // The first draw comes after 5 seconds; until then the car keeps the limit it was created with.
  InvokeRepeating("RandomizeSpeed", 5.0f, 5.0f);
  // Has to run before switchBrakeLights, which walks the list filled here.
  collectLights();
  switchBrakeLights();
}

void TrafficCarController::FixedUpdate() {
  SignalLights();
  auto* body = gameObject()->GetComponent<eng::Rigidbody>();
  // A velocity of 10 gives a speed of 30, so the default limit of 50 is reached at about 16.7.
  // Without a body the speed reads 0.
  speed = body ? glm::length(body->velocity()) * 3.0f : 0.0f;
  // Braking at the limit rather than coasting keeps the car at its speed.
  if (obstacleAhead()) setWheels(0.0f, brake);
  else if (canControl && speed < maximumSpeed) setWheels(engineTorque, 0.0f);
  else setWheels(0.0f, brake);
  // Positive when this car is ahead. Without a player the last value stays, initially 0, which is
  // too little for a recovery.
  if (eng::GameObject* p = player.get()) dist = transform().position().z - p->transform().position().z;
  recoverWhenWellAhead();
}

void TrafficCarController::OnTriggerStay(eng::Collider* other) {
  if (!other || !other->gameObject()) return;
  // While it overlaps something on the traffic layer, this car is moved further along the road, 50
  // to 499 ahead of its own position.
  if (other->gameObject()->layer() == eng::Layers::NameToLayer("TrafficCar")) TrafficPooling::RePositionObjects(gameObject());
}

void TrafficCarController::OnCollisionEnter(const eng::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  // From here on FixedUpdate takes the braking branch on every step, until recoverWhenWellAhead
  // gives control back.
  canControl = false;
  // Clears the lane lock, so the impact can push the car sideways and turn it over.
  if (auto* body = gameObject()->GetComponent<eng::Rigidbody>()) body->setConstraints(0);
  crashed = true;
  for (const auto& wheel : wc)
    if (eng::WheelCollider* w = wheel.get()) w->brakeTorque = brake;
}

void TrafficCarController::RandomizeSpeed() {
  // Drawn around the original limit rather than the current one, so repeated draws do not drift.
  maximumSpeed = eng::Random::Range(defMaximumSpeed - kSpeedSpread, defMaximumSpeed + kSpeedSpread);
}

// Hazard lights: dark while driving, a one-second blink after a hit.
void TrafficCarController::SignalLights() {
  // The phase flips every half second: at 0.3 s it is 0 and the lights rise, at 0.6 s it is 1 and
  // they fade, at 1.2 s it is 0 again.
  const int phase = static_cast<int>(std::floor(eng::Time::time() * 2.0)) % 2;
  for (const auto& ref : signalLights) {
    eng::Light* light = ref.get();
    if (!light) continue;
    if (canControl) light->intensity = 0.0f;
    else vehicle::easeIntensity(*light, phase == 0 ? kHazardBright : 0.0f, eng::Time::deltaTime() * 10.0f);
  }
}

void TrafficCarController::collectLights() {
  brakeLights.clear();
  signalLights.clear();
  for (eng::Light* light : gameObject()->GetComponentsInChildren<eng::Light>()) {
    // Lights are sorted by exact object name; a light with another name joins neither list and is
    // left alone.
    const std::string& name = light->gameObject()->name();
    if (name == "Brake Light") brakeLights.emplace_back(light);
    else if (name == "Signal Light") signalLights.emplace_back(light);
  }
}

void TrafficCarController::switchBrakeLights() {
  for (const auto& ref : brakeLights) {
    eng::Light* light = ref.get();
    if (!light) continue;
    auto* trail = light->gameObject()->GetComponent<eng::TrailRenderer>();
    // By day only the trail is switched off; the brake light itself keeps its state.
    if (nightMode) {
      light->setEnabled(true);
      light->intensity = kNightBrakeGlow;
      if (trail) trail->setEnabled(true);
    } else if (trail) {
      trail->setEnabled(false);
    }
  }
}

bool TrafficCarController::obstacleAhead() const {
  // The ray starts at the car's own position, so the range is measured from there and not from the
  // bumper. Only colliders on the layers in the mask count.
  return eng::Physics::Raycast(transform().position(), transform().forward(), kObstacleRange, layer);
}

void TrafficCarController::setWheels(float motor, float brakeTorque) {
  for (const auto& wheel : wc) {
    if (eng::WheelCollider* w = wheel.get()) {
      w->motorTorque = motor;
      w->brakeTorque = brakeTorque;
    }
  }
}

// Upright again at its own height; the lane lock comes back when the pool next recycles the car.
void TrafficCarController::recoverWhenWellAhead() {
  // A car recycled by TrafficPooling lands at least 75 ahead of the player, beyond this lead, so a
  // hit car regains control on its next physics step.
  if (dist <= kRecoveryLead || canControl) return;
  transform().setRotation(eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  const eng::Vec3 p = transform().position();
  transform().setPosition(eng::Vec3(p.x, defY, p.z));
  canControl = true;
  crashed = false;
  // Releases the brakes at once; the next FixedUpdate chooses torque or braking afresh.
  for (const auto& wheel : wc)
    if (eng::WheelCollider* w = wheel.get()) w->brakeTorque = 0.0f;
}
