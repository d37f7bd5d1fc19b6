// The high-quality button of the options screen: highlighted while quality level 5 is set.
// It only shows the level; the vehicle menu's operations set it.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/ui/Image.h"

class GraphicsHigh : public eng::Component {
  ENG_COMPONENT(GraphicsHigh)
 public:
  eng::Ref<eng::Image> sprite;
  eng::PictureRef onSprite;
  eng::PictureRef offSprite;

  void Awake() override;
  void Update() override;
};
