// The ability demo's choice of ability: the character's controller takes its weapon state from the
// scene, so this lets the player type the digit of one of the demo's three abilities.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class ASCLBasicController;

namespace artdemos {

class AbilityPicker : public eng::Component {
  ENG_COMPONENT(AbilityPicker)

 public:
  eng::Ref<ASCLBasicController> hero;

  void Update() override;
  void OnGUI() override;
};

}  // namespace artdemos
