// The menu's map-group switch: each press flips between the day and the night group of hunting
// grounds, mirrors the arrow, swaps caption and background, and reports advert placement 5.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class GameMode : public eng::Component {
  ENG_COMPONENT(GameMode)
 public:
  eng::Ref<eng::Button> btnGO;
  eng::Ref<eng::RectTransform> target;
  eng::Ref<eng::Text> text;
  eng::Ref<eng::Image> image;
  eng::Ref<eng::GameObject> Jurassicday;
  eng::Ref<eng::GameObject> JurassicNight;
  bool isChangeUnlock = false;

  void Start() override;

 private:
  void OnSwitchPressed();
};
