// A line or block of screen text: scores, timers, captions.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/text_anchor.h"
#include "platform/transform.h"

namespace eng {

class Text : public Component {
  ENG_COMPONENT(Text)
 public:
  std::string text;
  Vec4 color{0.2f, 0.2f, 0.2f, 1.0f};
  int fontSize = 14;     // canvas units
  // A text too wide for its box wraps, then shrinks down to this size.
  int minFontSize = 10;
  // A dark edge round the glyphs, for texts over the 3D view.
  bool outline = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace eng
