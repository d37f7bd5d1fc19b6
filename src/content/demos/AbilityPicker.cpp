// Typed digits choose the ability demo's ability.
#include "content/demos/AbilityPicker.h"

#include <string>

#include "demos/ASCLBasicController.h"
#include "platform/input.h"
#include "platform/ui/Gui.h"

namespace artdemos {

void AbilityPicker::Update() {
  ASCLBasicController* controller = hero.get();
  const std::string typed = eng::Input::inputString();
  if (!controller || typed.size() != 1) return;
  const int digit = typed[0] - '0';
  // Only digits with an ability behind them; any other key is the controller's own order.
  if (digit >= 0 && digit < static_cast<int>(controller->abilities.size())) controller->WeaponState = digit;
}

// Under the controller's own help line.
void AbilityPicker::OnGUI() {
  eng::Gui::Label(eng::Rect{10.0f, 25.0f, 1000.0f, 20.0f}, "0=melee combo 1=fireball 2=lightning");
}

}  // namespace artdemos
