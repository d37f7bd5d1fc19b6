// Keys to wheels, and what the vehicle picks up.
#include "content/vehicle/VehicleDriver.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/prefs.h"
#include "platform/render/Light.h"
#include "shared/Keys.h"
#include "economy/ScoreManager.h"

namespace {
// The coin value of each collectable tag; batteries pay nothing here.
int valueOf(const std::string& tag) {
  // Zero stands for a battery and for an unknown tag alike, so OnTriggerEnter has to test for
  // "Battery" by name.
  if (tag == "Coin" || tag == "TwentyFiveCoins") return 25;
  if (tag == "FiftyCoins") return 50;
  if (tag == "HundredCoins") return 100;
  if (tag == "FiveHundredCoins") return 500;
  return 0;
}
}  // namespace

// The table is built on the first call and shared by all drivers; its strings are the names
// callers use, as RoamSession::autoplay does with "Drive".
const eng::OperationTable* VehicleDriver::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<VehicleDriver>({
      {"DisableController", &VehicleDriver::DisableController},
      {"EnableNightMode", &VehicleDriver::EnableNightMode},
      {"Horn", &VehicleDriver::Horn},
      {"Drive", &VehicleDriver::Drive},
  });
  return &table;
}

void VehicleDriver::Start() {
  // Wheels assigned beforehand are kept, even if only one of the two lists is filled.
  if (!frontWheels.empty() || !rearWheels.empty()) return;
  // Wheels ahead of the centre steer, the others drive.
  for (eng::WheelCollider* wheel : gameObject()->GetComponentsInChildren<eng::WheelCollider>()) {
    if (wheel->transform().localPosition().z > 0.0f) frontWheels.emplace_back(wheel);
    else rearWheels.emplace_back(wheel);
  }
}

void VehicleDriver::Update() {
  // Returning here leaves the wheels as last set, so the brakes from DisableController stay on.
  if (!controllable) return;
  // Keys and script add up before the clamp: after Drive(100), holding "w" gives 2, cut to 1,
  // while "s" gives 0 and the vehicle coasts.
  const float throttle = std::clamp(axis("w", "up", "s", "down") + scriptedThrottle, -1.0f, 1.0f);
  const float steer = axis("d", "right", "a", "left");
  setWheels(throttle, steer, eng::Input::GetKey("space"));
}

void VehicleDriver::OnTriggerEnter(eng::Collider* other) {
  if (!other || !other->gameObject()) return;
  eng::GameObject* thing = other->gameObject();
  const std::string& tag = thing->tag();
  if (tag != "Battery" && valueOf(tag) == 0) return;
  thing->SetActive(false);
  if (int coins = valueOf(tag)) {
    // RoamMonkeyRules::framePay reads the growth of this count as the exact pay, so it must rise
    // by the same amount as is added to the stored coins.
    coinsCollected += coins;
    eng::PlayerPrefs::SetInt(keys::PlayerCoins, ScoreManager::saturatedAdd(eng::PlayerPrefs::GetInt(keys::PlayerCoins, 0), coins));
  }
}

// The showroom shows the vehicle parked: brakes on, no keys.
void VehicleDriver::DisableController() {
  controllable = false;
  setWheels(0.0f, 0.0f, true);
}

void VehicleDriver::EnableNightMode() { nightMode = true; }

void VehicleDriver::Horn() {
  ++horns;
  if (eng::AudioSource* source = hornSource.get(); source && hornClip) source->PlayOneShot(hornClip);
}

// Only stores the value; the next Update with controllable set applies it. 150 is held to 100 and
// gives 1.0.
void VehicleDriver::Drive(int throttlePercent) { scriptedThrottle = std::clamp(throttlePercent, -100, 100) / 100.0f; }

// Opposite keys cancel to 0, and two keys for the same direction still count as 1.
float VehicleDriver::axis(const char* positive, const char* alternative, const char* negative,
                          const char* negativeAlternative) const {
  float value = 0.0f;
  if (eng::Input::GetKey(positive) || eng::Input::GetKey(alternative)) value += 1.0f;
  if (eng::Input::GetKey(negative) || eng::Input::GetKey(negativeAlternative)) value -= 1.0f;
  return value;
}

void VehicleDriver::setWheels(float throttle, float steer, bool braking) {
  for (const auto& ref : frontWheels)
    if (eng::WheelCollider* wheel = ref.get()) {
      wheel->steerAngle = steer * maxSteer;
      wheel->brakeTorque = braking ? brakeTorque : 0.0f;
    }
  for (const auto& ref : rearWheels)
    if (eng::WheelCollider* wheel = ref.get()) {
      // Braking cuts the motor, and releasing it must write zero brake torque or the wheel would
      // stay held. With a mass of 1200, buildVehicle sets motorTorque to 600, so half throttle
      // gives 300 per rear wheel.
      wheel->motorTorque = braking ? 0.0f : throttle * motorTorque;
      wheel->brakeTorque = braking ? brakeTorque : 0.0f;
    }
}
