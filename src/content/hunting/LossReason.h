// Why the hunt was lost, in the HUD's own words: "Health 0", or "Time 00:00" when the clock ran
// out while prey remained. After a time-out reviving would fall straight back (the clock is not
// refilled), so the revive and heal offers give way to Restart.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/Text.h"

class GameMaster;

class LossReason : public eng::Component {
  ENG_COMPONENT(LossReason)
 public:
  eng::Ref<eng::Text> reason;
  std::vector<eng::Ref<eng::GameObject>> reviveOffers;  // hidden after a time-out

  void Start() override { show(); }
  void LateUpdate() override { show(); }

 private:
  bool timedOut();
  void show();
  eng::Ref<GameMaster> master_;
};
