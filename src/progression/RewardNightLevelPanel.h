// The advert panel that offers the unlock of the modern-night levels until it has been earned.
#pragma once

#include "progression/RewardUnlockPanel.h"

class RewardNightLevelPanel : public RewardUnlockPanel {
  ENG_COMPONENT(RewardNightLevelPanel)
  ENG_OPERATIONS
 public:
  RewardNightLevelPanel() : RewardUnlockPanel(kTypeName) {}

  void OnEnable() override;

  void ClickUnlockNight();
};
