// Arms the climbing collider of a ledge as soon as anything enters this trigger.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/physics/BoxCollider.h"

class EdgeClimbTriggerActivate : public eng::Component {
  ENG_COMPONENT(EdgeClimbTriggerActivate)
 public:
  eng::Ref<eng::BoxCollider> triggerToActivate;

  void OnTriggerEnter(eng::Collider* other) override;
};
