// The low-quality button of the options screen: highlighted while quality level 0 is set.
// Pressed, it sets the level and keeps it (the vehicle menu's operations set it too).
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/ui/Image.h"

class GraphicsLow : public eng::Component {
  ENG_COMPONENT(GraphicsLow)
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
