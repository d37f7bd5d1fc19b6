// The emergency lights of the service vehicles: two strobe groups alternating by the second, a
// headlight pulse every 4 s, and a once-a-second flash of the first group.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class Light;
}

class LightsSiren : public eng::Component {
  ENG_COMPONENT(LightsSiren)
 public:
  bool sirenOn = false;
  bool flashLightsOn = false;
  std::vector<eng::Ref<eng::Light>> lightGroup1, lightGroup2, headLights;

  void Update() override;

 private:
  void strobe(long wholeSeconds, long twentieths, long tenths);
  void flash(long twentieths);
};
