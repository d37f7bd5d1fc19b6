// The loadout of a hunting level: the weapon chosen in the weapon room is in hand at the start,
// and only weapons the player owns can be selected, re-read from the store every frame.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/object.h"

class GunLockManagemnt : public eng::Component {
  ENG_COMPONENT(GunLockManagemnt)
 public:
  // Element i is the kit weapon with room index i; it stands at kit position i + 1.
  std::vector<eng::Ref<eng::kit::Weapon>> weaponObje;
  eng::Ref<eng::kit::WeaponManager> firstWeapon;
  int currentWeapon = 0;  // room index chosen for play

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool warnedMissing_ = false;
};
