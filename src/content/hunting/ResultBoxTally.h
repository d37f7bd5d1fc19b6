// The result box's clip on a won hunt: when the level-complete panel first shows, it engages the
// box's platform (AnimateBox, an animation event) and shows the coins this hunt has paid into the
// wallet so far (DisplayScore). It sits on the always-shown "GameManager", so it knows the
// balance the hunt began with.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class MagicBox;
class ScoreManager;

class ResultBoxTally : public eng::Component {
  ENG_COMPONENT(ResultBoxTally)
 public:
  eng::Ref<ScoreManager> wallet;
  eng::Ref<MagicBox> box;
  eng::Ref<eng::GameObject> completePanel;

  void Start() override;
  void Update() override;

 private:
  void showTally();
  int startBalance_ = 0;
  bool shown_ = false;
};
