// The coins a kill paid, shown near the crosshair ("+40"): the text rises and fades; a kill while it
// shows adds its coins to the shown sum.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "platform/ui/Text.h"

namespace eng::kit {
struct BountyPaid;
}

class KillBounty : public eng::Component {
  ENG_COMPONENT(KillBounty)
 public:
  eng::Ref<eng::Text> label;
  float showTime = 1.2f;    // seconds
  float rise = 40.0f;       // units the text climbs while it shows

  void Start() override;
  void Update() override;

  bool showing() const { return left_ > 0.0f; }
  int coinsShown() const { return coins_; }
  std::string shownText() const;

 private:
  void notePaid(const eng::kit::BountyPaid& paid);
  void place() const;

  float left_ = 0.0f;
  int coins_ = 0;
  eng::Vec2 restAt_{0.0f};
};
