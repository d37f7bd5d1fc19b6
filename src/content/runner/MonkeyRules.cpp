// What the programs' monkey rules share.
#include "content/runner/MonkeyRules.h"

#include "platform/ui/Button.h"

namespace play {

bool boundToAny(const eng::Button& button, std::span<const std::string_view> operations) {
  for (const eng::WidgetBinding& binding : button.onClick)
    for (std::string_view op : operations)
      if (binding.operation == op) return true;
  return false;
}

}  // namespace play
