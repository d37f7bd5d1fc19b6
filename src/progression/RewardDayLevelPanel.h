// The advert panel that offers the unlock of the modern-day levels until it has been earned.
#pragma once

#include "progression/RewardUnlockPanel.h"

class RewardDayLevelPanel : public RewardUnlockPanel {
  ENG_COMPONENT(RewardDayLevelPanel)
  ENG_OPERATIONS
 public:
  RewardDayLevelPanel() : RewardUnlockPanel(kTypeName) {}

  void OnEnable() override;

  void ClickUnlockDay();
};
