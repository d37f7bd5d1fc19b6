// The player's weapons in the kit's order: which one is out, switching (next, previous, number
// keys, the grenade key) among the owned ones only, firing, reloading and dropping.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/kit/Weapon.h"

namespace eng::kit {

class WeaponManager : public Component {
  ENG_COMPONENT(WeaponManager)
  ENG_OPERATIONS
 public:
  std::vector<Ref<Weapon>> weaponOrder;
  // Position in weaponOrder of the weapon in hand when the level starts. It is taken as given,
  // owned or not, so a weapon on trial can start the level.
  int startWeaponIndex = 0;
  int grenadeIndex = -1;  // position of the grenades; -1: none

  // The loadout sets the start weapon in its own start; the manager picks after it.
  int startOrder() const override { return 100; }
  void Start() override;
  void Update() override;

  // Selections honour the owned flags; false when nothing changed.
  bool SelectWeapon(int position);
  void NextWeapon();
  void PreviousWeapon();
  void DropWeapon();
  // The trigger from somewhere other than the mouse (an on-screen fire button): a pull fires once
  // in the next frame and, while held, on every frame after until released.
  void PullTrigger(bool held);
  void ReleaseTrigger();
  void ReloadWeapon();
  // One grenade thrown at once without leaving the weapon in hand; false when none is left.
  bool ThrowGrenade();

  int currentIndex() const { return current_; }
  Weapon* currentWeapon() const;
  bool reloading() const;

 private:
  bool owned(int position) const;
  int stepFrom(int position, int step) const;
  void show(int position);
  void switchByInput();
  void switchToGrenades();
  void fireAndReload();

  int current_ = -1;
  bool triggerPulled_ = false;  // fire in this frame's step
  bool triggerHeld_ = false;
  bool pullPending_ = false;    // pulled since the last step
};

}  // namespace eng::kit
