// A panel's opening animation, as far as the game's code sees it: each time the panel opens, the
// clip starts with the close button hidden and, `delay` seconds of game time in, sends its
// animation event (an operation by name, "ShowBtnClose") to the panel's component. A panel
// closed before then sends nothing.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

class OpeningAnimation : public eng::Component {
  ENG_COMPONENT(OpeningAnimation)
 public:
  eng::Ref<eng::Component> target;        // receives the event
  std::string eventName = "ShowBtnClose";
  float delay = 3.0f;                     // seconds of scaled game time
  eng::Ref<eng::GameObject> hiddenAtStart;  // the close button, hidden on the clip's first frame

  void OnEnable() override;

 private:
  eng::Routine play();
};
