// Widget bindings: what a press or a new dropdown pick reaches.
#include "platform/ui/WidgetBinding.h"

#include "platform/log.h"

namespace eng {

void WidgetBinding::run(std::string_view widget, const Arg& value) const {
  Component* c = target.get();
  if (!c) {
    Debug::LogError(std::string(widget) + ": the target of \"" + operation + "\" is missing");
    return;
  }
  c->call(operation, argument.isNone() ? value : argument);
}

bool WidgetBinding::targets(std::string_view className, std::string_view op, const Arg* arg) const {
  const Component* c = target.get();
  if (!c || c->typeName() != className || operation != op) return false;
  return !arg || argument == *arg;
}

}  // namespace eng
