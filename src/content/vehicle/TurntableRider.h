// Carries the vehicle shown in the showroom around with the turntable it stands on: the vehicle
// keeps the pose it had on the table when it appeared, and turns as the table turns.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"

class TurntableRider : public eng::Component {
  ENG_COMPONENT(TurntableRider)
 public:
  void LateUpdate() override;

 private:
  void boardIfNew(eng::GameObject& shown);

  eng::Ref<eng::GameObject> rider_;
  eng::Vec3 offset_{0.0f};              // the rider's position in the table's turning frame
  eng::Quat turn_{1.0f, 0.0f, 0.0f, 0.0f};  // the rider's rotation relative to the table
};
