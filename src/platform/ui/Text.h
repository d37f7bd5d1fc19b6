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
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace eng
