// A stage button: stores its stage's scene name as the chosen stage.
#pragma once

#include <string>

#include "platform/component.h"

class SelectScene : public eng::Component {
  ENG_COMPONENT(SelectScene)
  ENG_OPERATIONS
 public:
  std::string sceneName = "Scene Name";

  void OnClick();
};
