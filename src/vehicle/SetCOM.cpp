// Centre of mass from the marker.
#include "vehicle/SetCOM.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/Rigidbody.h"

void SetCOM::Start() {
  auto* body = gameObject()->GetComponent<eng::Rigidbody>();
  eng::GameObject* marker = COM.get();
  if (!body || !marker) {
    eng::Debug::LogError("SetCOM: '" + gameObject()->name() + "' needs a Rigidbody and a COM marker");
    return;
  }
  // The marker's offset is scaled per axis: a local position of (0, -0.5, 0) under a scale of 2
  // gives (0, -1, 0).
  body->setCenterOfMass(marker->transform().localPosition() * transform().localScale());
}
