// The host's callback receiver: the host calls RewardSuccess by name when a rewarded video was
// watched to the end. It lives for the rest of the run once created, and owns the wipe key.
#pragma once

#include "platform/component.h"

class RewardNode : public eng::Component {
  ENG_COMPONENT(RewardNode)
  ENG_OPERATIONS
 public:
  void Awake() override;
  void Update() override;

  void RewardSuccess();

 private:
  void wipeStoreKeepingBackup();
};
