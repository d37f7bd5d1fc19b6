// The coin total of the result box.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/Text.h"

class DisplayTotal : public eng::Component {
  ENG_COMPONENT(DisplayTotal)
  ENG_OPERATIONS
 public:
  // When the scene leaves it empty, the text on this component's own object is taken.
  eng::Ref<eng::Text> label;

  void Awake() override;

  void Display(int totalCoins);

 private:
  eng::Text* findLabel();
};
