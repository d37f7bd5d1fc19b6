// The shown vehicle follows the turntable.
#include "content/vehicle/TurntableRider.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/game_object.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/VehicleSupport.h"

void TurntableRider::LateUpdate() {
  eng::GameObject* shown = vehicle::findPlayerVehicle();
  if (!shown) return;
  boardIfNew(*shown);
  const eng::Quat table = transform().rotation();
  shown->transform().setPosition(transform().position() + table * offset_);
  shown->transform().setRotation(table * turn_);
}

// A vehicle that has just appeared stands where the showroom put it; from then on the table holds
// it, so it no longer falls or rolls on its own.
void TurntableRider::boardIfNew(eng::GameObject& shown) {
  if (rider_.get() == &shown) return;
  rider_ = &shown;
  const eng::Quat untable = glm::inverse(transform().rotation());
  offset_ = untable * (shown.transform().position() - transform().position());
  turn_ = untable * shown.transform().rotation();
  if (auto* body = shown.GetComponent<eng::Rigidbody>()) body->setIsKinematic(true);
}
