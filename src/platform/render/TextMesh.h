// Text standing in the world, such as a price label over a vehicle in the showroom.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/text_anchor.h"
#include "platform/transform.h"

namespace eng {

class TextMesh : public Component {
  ENG_COMPONENT(TextMesh)

 public:
  std::string text;
  Vec4 color{1.0f};
  float characterSize = 1.0f;  // metres per unit of font size
  int fontSize = 0;            // 0: the font's own size
  TextAnchor anchor = TextAnchor::UpperLeft;
};

}  // namespace eng
