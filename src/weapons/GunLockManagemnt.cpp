// Start weapon and per-frame ownership of the kit's weapons.
#include "weapons/GunLockManagemnt.h"

#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shared/Keys.h"

void GunLockManagemnt::Awake() {
  firstWeapon = engine().FindObjectOfType<eng::kit::WeaponManager>();
  currentWeapon = eng::PlayerPrefs::GetInt(keys::currentWeapon, 0);
}

// The weapon manager starts after every other start of its frame, so it picks this weapon.
void GunLockManagemnt::Start() {
  if (!firstWeapon) {
    eng::Debug::LogError("GunLockManagemnt: no WeaponManager in the scene, the chosen weapon is not put in hand");
    return;
  }
  firstWeapon->startWeaponIndex = currentWeapon + 1;
}

// A weapon counts as owned only when its key reads exactly 1.
void GunLockManagemnt::Update() {
  for (std::size_t i = 0; i < weaponObje.size(); ++i) {
    eng::kit::Weapon* weapon = weaponObje[i].get();
    if (!weapon) {
      if (!warnedMissing_) eng::Debug::LogError("GunLockManagemnt: weapon " + std::to_string(i) + " of weaponObje is missing");
      warnedMissing_ = true;
      continue;
    }
    weapon->haveWeapon = eng::PlayerPrefs::GetInt(keys::weaponKey(static_cast<int>(i))) == 1;
  }
}
