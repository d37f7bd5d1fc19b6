// A picture on screen; bars and gauges show part of it through the fill amount.
#pragma once

#include "platform/component.h"
#include "platform/resources.h"
#include "platform/transform.h"
#include "platform/ui/WidgetValue.h"

namespace eng {

class Image : public Component {
  ENG_COMPONENT(Image)
 public:
  PictureRef sprite;
  Vec4 color{1.0f};
  // Shown part of the picture, always within [0, 1] (a loading bar writes its progress here).
  UnitFraction fillAmount{1.0f};
  bool preserveAspect = false;
  // Stops the pointer: a click on it reaches nothing beneath (a modal scrim, a lock over a tile).
  bool raycastTarget = false;
  float cornerRadius = 0.0f;  // canvas units
  float outlineWidth = 0.0f;  // canvas units; above zero only the outline is drawn (a ring)
};

}  // namespace eng
