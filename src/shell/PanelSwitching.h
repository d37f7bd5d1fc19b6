// Hides a menu panel shortly after a button asks, so the button's own press still shows on it.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

class PanelSwitching : public eng::Component {
  ENG_COMPONENT(PanelSwitching)
  ENG_OPERATIONS
 public:
  void Swape(eng::GameObject* panel);

 private:
  eng::Routine SwitchPanel(eng::Ref<eng::GameObject> panel);
};
