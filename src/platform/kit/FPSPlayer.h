// The first-person player's hit points, as the hunting levels read and refill them. The rest of
// the kit's player (movement, damage handling) grows around this later.
#pragma once

#include "platform/component.h"

namespace eng::kit {

class FPSPlayer : public Component {
  ENG_COMPONENT(FPSPlayer)
 public:
  // 100 is a full bar.
  float hitPoints = 100.0f;
  float maximumHitPoints = 100.0f;
};

}  // namespace eng::kit
