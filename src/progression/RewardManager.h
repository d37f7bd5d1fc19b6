// The main menu's return from a level: reopens the mode choice once, and hides the mode lock
// once the mode has been opened.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class GameObject;
}

class RewardManager : public eng::Component {
  ENG_COMPONENT(RewardManager)
 public:
  eng::Ref<eng::GameObject> ModePanel;
  eng::Ref<eng::GameObject> ModeLock;

  void Awake() override;

 private:
  void reopenModeChoice();
};
