// The driving screen's coin counter: shows the saved balance of the template's coins and follows
// every pick-up.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class Text;
}

class CoinCounter : public eng::Component {
  ENG_COMPONENT(CoinCounter)
 public:
  eng::Ref<eng::Text> label;

  void Update() override;
};
