// The rifle preview: buttons that fire, aim, reload, holster and draw the rifle model and swap the
// first-person parts for the world model.
#pragma once

#include <string>
#include <vector>

#include <string_view>

#include "demos/DemoSupport.h"
#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class Animation;
}

class m4_preview : public eng::Component {
  ENG_COMPONENT(m4_preview)

 public:
  eng::Ref<eng::GameObject> target;
  // The first-person parts the view switch swaps for the world model "m4WHD".
  std::vector<std::string> firstPersonParts{"hands", "rifle08_m4", "rifle08_charger"};

  void OnGUI() override;

 private:
  void fire(eng::Animation& clips);
  void burstFire(eng::Animation& clips);
  void aimInOrOut(eng::Animation& clips);
  void reload(eng::Animation& clips);
  void holsterOrDraw(eng::Animation& clips);
  void switchView();
  void playAtSpeed(eng::Animation& clips, std::string_view clip, float speed);

  bool playerview = true;
  bool drawed = true;
  bool aiming = false;
  demos::ErrorOnce errors_;
};
