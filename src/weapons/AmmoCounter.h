// The HUD's count of the weapon in hand: rounds in the clip over spare rounds ("12/60"), the
// weapon's name from the string tables, a warning colour when the clip is empty and a dimmed count
// while reloading. A blade has no count, and its plate hides; so does the plate while the on-screen
// touch controls show, as their weapon switch carries the same name and count.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "platform/ui/Text.h"

class TouchControls;

namespace eng::kit {
class Weapon;
class WeaponManager;
}  // namespace eng::kit

class AmmoCounter : public eng::Component {
  ENG_COMPONENT(AmmoCounter)
 public:
  eng::Ref<eng::kit::WeaponManager> weapons;
  eng::Ref<eng::Text> ammoText;
  eng::Ref<eng::Text> weaponLabel;  // may be absent
  eng::Ref<eng::GameObject> plate;  // may be absent; hidden while there is no count to show
  eng::Ref<TouchControls> touch;    // may be absent; found in the scene at the start
  eng::Vec4 normal{0.945f, 0.957f, 0.925f, 1.0f};
  eng::Vec4 empty{0.898f, 0.282f, 0.302f, 1.0f};

  void Start() override;
  void LateUpdate() override;

  static std::string countOf(const eng::kit::Weapon* weapon);
  // The string-table key of a kit weapon's name: the room weapons are named by their key.
  static std::string nameKeyOf(const eng::kit::Weapon* weapon);
};
