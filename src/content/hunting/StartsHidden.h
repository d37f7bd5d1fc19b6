// A panel that the scene builds shown, so that what it carries wakes with the scene (a level list
// that opens its first level, an options screen that writes its defaults), and that hides itself
// as soon as that is done. Added as the last component of the panel's objects, it wakes after
// every one of them.
#pragma once

#include "platform/component.h"

class StartsHidden : public eng::Component {
  ENG_COMPONENT(StartsHidden)
 public:
  void Awake() override;
};
