// Dropdown rules: the picked index stays within the options and a change reaches its listeners.
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/log.h"

namespace eng {

void Dropdown::Awake() {
  awake_ = true;
  value.value_ = clamped(value.value_);
}

void Dropdown::addListener(std::function<void(int)> listener) {
  if (listener) onValueChanged.push_back(std::move(listener));
}

void Dropdown::addBinding(Component* target, std::string operation, Arg argument) {
  if (!target) {
    Debug::LogError("Dropdown: " + gameObject()->name() + " was given no target for \"" + operation + "\"");
    return;
  }
  bindings.push_back({Ref<Component>(target), std::move(operation), std::move(argument)});
}

void Dropdown::setValue(int index) {
  if (!awake_) {
    value.value_ = index;
    return;
  }
  const int next = clamped(index);
  if (next == value.value_) return;
  value.value_ = next;
  const std::string name = "Dropdown " + gameObject()->name();
  const auto calls = bindings;
  for (const WidgetBinding& binding : calls) binding.run(name, Arg(next));
  const auto listeners = onValueChanged;
  for (const auto& listener : listeners) listener(next);
}

void Dropdown::SetValueWithoutNotify(int index) { value.value_ = awake_ ? clamped(index) : index; }

std::string Dropdown::captionText() const {
  const int i = value.value_;
  return i >= 0 && i < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(i)] : std::string();
}

// With no options yet there is nothing to clamp to: the index is kept as written and readers check
// it against their own lists.
int Dropdown::clamped(int index) const {
  if (options.empty()) return index;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

}  // namespace eng
