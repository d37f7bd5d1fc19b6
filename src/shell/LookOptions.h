// The look rows of the options screen: a slider for the look sensitivity and an on/off toggle for
// inverted looking, both kept in the store (see LookSettings). The slider shows the stored value
// when the screen opens; the toggle's caption follows the stored switch every frame, in the
// current language.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

class LookOptions : public eng::Component {
  ENG_COMPONENT(LookOptions)
  ENG_OPERATIONS
 public:
  eng::Ref<eng::Slider> sensitivitySlider;
  // The toggle's caption: the string-table values of captionKey and of onKey or offKey.
  eng::Ref<eng::Text> invertState;
  std::string captionKey = "option_invert_look";
  std::string onKey = "menu_on";
  std::string offKey = "menu_off";

  void Start() override;
  void Update() override;
  void OnEnable() override;

  // Bound to the toggle's button.
  void ToggleInvertLook();
};
