// A pressable widget. A press reaches the operations scene content bound to it, then the plain
// listeners game code added, in the order they were added.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/ui/WidgetBinding.h"

namespace eng {

class Engine;

class Button : public Component {
  ENG_COMPONENT(Button)
 public:
  bool interactable = true;
  std::vector<WidgetBinding> onClick;
  std::vector<std::function<void()>> listeners;

  void addBinding(Component* target, std::string operation, Arg argument = {});
  void addListener(std::function<void()> listener);
  // Runs the click only on a shown, enabled, interactable button; returns whether it ran.
  bool press();
  bool pressable() const;

  // Shown, interactable buttons bound to "Class.operation" (and to that argument when given):
  // how scripted play and tests find the button a player would tap.
  static std::vector<Button*> findBoundTo(Engine& engine, std::string_view className, std::string_view operation,
                                          const Arg* argument = nullptr);
};

}  // namespace eng
