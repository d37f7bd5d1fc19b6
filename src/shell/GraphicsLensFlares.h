// The lens-flare switch of the options screen: keeps "LensFlares" and shows it on its button.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/ui/Image.h"

class GraphicsLensFlares : public eng::Component {
  ENG_COMPONENT(GraphicsLensFlares)
  ENG_OPERATIONS
 public:
  eng::Ref<eng::Image> sprite;
  eng::PictureRef onSprite;
  eng::PictureRef offSprite;

  void Awake() override;
  void Update() override;

  void Check();
};
