// The in-level button that gives the player one more grenade for a watched rewarded video.
#pragma once

#include "platform/component.h"
#include "platform/kit/Weapon.h"
#include "platform/object.h"

class GrenadeAmmoButton : public eng::Component {
  ENG_COMPONENT(GrenadeAmmoButton)
  ENG_OPERATIONS
 public:
  eng::Ref<eng::kit::Weapon> grenades;  // the kit's grenade weapon

  void AddGrenade();
};
