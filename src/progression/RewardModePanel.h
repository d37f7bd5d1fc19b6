// The advert panel that offers to open the locked game mode, and removes the mode's lock overlay.
#pragma once

#include "progression/RewardUnlockPanel.h"

class RewardModePanel : public RewardUnlockPanel {
  ENG_COMPONENT(RewardModePanel)
  ENG_OPERATIONS
 public:
  eng::Ref<eng::GameObject> ModeLock;

  RewardModePanel() : RewardUnlockPanel(kTypeName) {}

  void Awake() override;
  void OnEnable() override;

  void ClickUnlockMode();
  void ClickUnlockMode_1();

 private:
  void hideModeLock();
  void unlockMode();
};
