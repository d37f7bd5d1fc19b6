// The melee weapon preview: its row of buttons (the model has no clips bound to them).
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class weapon_preview : public eng::Component {
  ENG_COMPONENT(weapon_preview)

 public:
  eng::Ref<eng::GameObject> target;

  void OnGUI() override;
};
