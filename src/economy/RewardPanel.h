// The level-end reward panel: closes itself, tells the host, and pays 1000 or 2000 coins once a
// rewarded video has been watched.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class RewardPanel : public eng::Component {
  ENG_COMPONENT(RewardPanel)
  ENG_OPERATIONS
 public:
  // Told to the host each time the panel closes.
  int state = 0;
  eng::Ref<eng::GameObject> BtnClose;

  void OnEnable() override;

  void ShowRewardPanel();
  void Close();
  void ClickRewardCoins();
  void ClickRewardDoubleCoins();

 private:
  // Reached by name from the panel's opening animation.
  void ShowBtnClose();
  // Set by ShowRewardPanel, cleared by Close: the panel hides itself when it comes on for any
  // other reason (the scene starting), and stays up once shown on purpose.
  bool shownOnPurpose_ = false;
};
