// Buttons: the press rules and the search for a button by what it is bound to.
#include "platform/ui/Button.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/EffectBank.h"
#include "platform/engine.h"

namespace eng {

void Button::addBinding(Component* target, std::string operation, Arg argument) {
  if (!target) {
    Debug::LogError("Button: " + gameObject()->name() + " was given no target for \"" + operation + "\"");
    return;
  }
  onClick.push_back({Ref<Component>(target), std::move(operation), std::move(argument)});
}

void Button::addListener(std::function<void()> listener) {
  if (listener) listeners.push_back(std::move(listener));
}

bool Button::pressable() const { return isActiveAndEnabled() && gameObject()->activeInHierarchy() && interactable; }

bool Button::press() {
  if (!pressable()) return false;
  AudioSource::PlayFlat(EffectBank::clip(effects::uiClick));
  // A bound operation may switch scenes, destroy this button or add bindings: work on copies and
  // stop once the button is gone.
  Ref<Button> self(this);
  const std::string name = "Button " + gameObject()->name();
  const std::vector<WidgetBinding> bindings = onClick;
  for (const WidgetBinding& binding : bindings) binding.run(name);
  const std::vector<std::function<void()>> calls = listeners;
  for (const auto& call : calls) {
    if (!self) break;
    call();
  }
  return true;
}

std::vector<Button*> Button::findBoundTo(Engine& engine, std::string_view className, std::string_view operation,
                                         const Arg* argument) {
  std::vector<Button*> found;
  for (Button* button : engine.live<Button>()) {
    if (!button->pressable()) continue;
    for (const WidgetBinding& binding : button->onClick)
      if (binding.targets(className, operation, argument)) {
        found.push_back(button);
        break;
      }
  }
  return found;
}

}  // namespace eng
