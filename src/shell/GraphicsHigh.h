// The high-quality button of the options screen: highlighted while quality level 5 is set.
// Pressed, it sets the level and keeps it (the vehicle menu's operations set it too).
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/ui/Image.h"

class GraphicsHigh : public eng::Component {
  ENG_COMPONENT(GraphicsHigh)
  ENG_OPERATIONS
 public:
  eng::Ref<eng::Image> sprite;
  eng::PictureRef onSprite;
  eng::PictureRef offSprite;

  void Awake() override;
  void Update() override;
  // Pressed: this level becomes the game's and is kept in the store.
  void Choose();
};
