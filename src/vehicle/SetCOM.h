// Moves the rigid body's centre of mass to a marker, so a vehicle sits low and does not roll over.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class SetCOM : public eng::Component {
  ENG_COMPONENT(SetCOM)
 public:
  eng::Ref<eng::GameObject> COM;

  void Start() override;
};
