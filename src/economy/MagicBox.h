// The result box: a platform animation and the win face with its coin total.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class MagicBox : public eng::Component {
  ENG_COMPONENT(MagicBox)
  ENG_OPERATIONS
 public:
  // Carries an animation controller with the bool "PlatformEngaged".
  eng::Ref<eng::GameObject> platform;
  eng::Ref<eng::GameObject> winLabel;
  eng::Ref<eng::GameObject> looseLabel;

  // Always the win face: no path of the game shows the lose face.
  void DisplayScore(int score);

 private:
  // Reached by name from an animation event.
  void AnimateBox();
};
