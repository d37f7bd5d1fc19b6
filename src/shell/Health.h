// The other notice component of the "health" scene: keeps the first-launch-of-the-day keys and
// hands over to the loading scene after 3 s.
#pragma once

#include "platform/component.h"

class Health : public eng::Component {
  ENG_COMPONENT(Health)
  ENG_OPERATIONS
 public:
  void Start() override;

  void DownHealth();
  void checkNewDay();
  void setNewDay();
};
