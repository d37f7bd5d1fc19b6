// A widget's link to a named operation of a scene component, as scene content wires buttons and
// dropdowns to game code ("GameMaster.Pause", "LevelButtons.loadLevel" with 3).
#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/operations.h"

namespace eng {

struct WidgetBinding {
  Ref<Component> target;
  std::string operation;
  Arg argument;

  // Runs the operation; a binding without its own argument passes `value` (the dropdown's new
  // index). A removed target is logged with the widget's name and skipped.
  void run(std::string_view widget, const Arg& value = {}) const;
  bool targets(std::string_view className, std::string_view op, const Arg* arg) const;
};

}  // namespace eng
