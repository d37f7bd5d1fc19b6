// Runner alignment and the parking brake of the helicopter.
#include "vehicle/ChopperSledge.h"

#include "platform/game_object.h"
#include "platform/physics/Physics.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/VehicleSupport.h"

void ChopperSledge::Start() {
  allColliders.clear();
  for (eng::WheelCollider* wheel : gameObject()->GetComponentsInChildren<eng::WheelCollider>()) allColliders.emplace_back(wheel);
  vehicle::reportUnset(col, "ChopperSledge", "col");
  vehicle::reportUnset(sledge, "ChopperSledge", "sledge");
}

void ChopperSledge::Update() {
  alignRunner();
  for (const auto& ref : allColliders)
    if (eng::WheelCollider* wheel = ref.get()) wheel->brakeTorque = kParkingBrake;
}

// On the ground the runner rests one wheel radius above the contact; over a ledge it hangs at
// full suspension below the wheel's centre.
void ChopperSledge::alignRunner() {
  eng::WheelCollider* wheel = col.get();
  eng::GameObject* runner = sledge.get();
  if (!wheel || !runner) return;
  const eng::Transform& pose = wheel->transform();
  const float scaleY = transform().localScale().y;
  const eng::Vec3 origin = pose.TransformPoint(wheel->center);
  const eng::Vec3 up = pose.up();
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(origin, -up, hit, (wheel->suspensionDistance + wheel->radius) * scaleY))
    runner->transform().setPosition(hit.point + up * wheel->radius * scaleY);
  else runner->transform().setPosition(origin - up * wheel->suspensionDistance * scaleY);
}
