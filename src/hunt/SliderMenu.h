// The map carousel's own step: `GoPlain` walks the map entries forward to the last one and back
// to the first, showing one at a time.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class SliderMenu : public eng::Component {
  ENG_COMPONENT(SliderMenu)
  ENG_OPERATIONS
 public:
  eng::Ref<eng::Button> btnPlain;
  eng::Ref<eng::RectTransform> rect;
  eng::Ref<eng::Text> textPlain;
  std::vector<eng::Ref<eng::GameObject>> listPlain;
  int nowIndex = 0;
  bool isGoorBack = false;
  eng::Ref<eng::GameObject> jiliObj;

  void Start() override;
  void GoPlain();
};
