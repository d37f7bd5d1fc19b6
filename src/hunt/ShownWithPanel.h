// Keeps a group of widgets shown exactly while a panel is shown (the hunt's feedback widgets go with
// the play panel, and hide under the pause and result panels).
#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class GameObject;
}

class ShownWithPanel : public eng::Component {
  ENG_COMPONENT(ShownWithPanel)
 public:
  eng::Ref<eng::GameObject> panel;    // followed
  eng::Ref<eng::GameObject> widgets;  // shown and hidden with it

  void LateUpdate() override;
};
