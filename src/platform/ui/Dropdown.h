// A list of texts the player picks one from (the menu's language list).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ui/WidgetBinding.h"
#include "platform/ui/WidgetValue.h"

namespace eng {

class Dropdown : public Component {
  ENG_COMPONENT(Dropdown)
 public:
  std::vector<std::string> options;
  // Index of the picked option, written like a field; kept within the options once there are any.
  WidgetValue<Dropdown, int> value{*this, 0};
  std::vector<std::function<void(int)>> onValueChanged;
  std::vector<WidgetBinding> bindings;

  void Awake() override;

  void addListener(std::function<void(int)> listener);
  // A bound operation without an argument of its own receives the new index.
  void addBinding(Component* target, std::string operation, Arg argument = {});
  void setValue(int index);
  void SetValueWithoutNotify(int index);
  // The picked option's text, or empty when there is none.
  std::string captionText() const;

 private:
  int clamped(int index) const;
  bool awake_ = false;
};

}  // namespace eng
