// Weapon choice, switching and the trigger of the weapon in hand.
#include "platform/kit/WeaponManager.h"

#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/kit/GameHooks.h"
#include "platform/log.h"

namespace eng::kit {

const OperationTable* WeaponManager::operations() const {
  static const OperationTable table = OperationTable::of<WeaponManager>({
      {"NextWeapon", &WeaponManager::NextWeapon},
      {"PreviousWeapon", &WeaponManager::PreviousWeapon},
      {"DropWeapon", &WeaponManager::DropWeapon},
      {"ReloadWeapon", &WeaponManager::ReloadWeapon},
  });
  return &table;
}

void WeaponManager::Start() {
  const int count = static_cast<int>(weaponOrder.size());
  if (count == 0) {
    Debug::LogError("WeaponManager: no weapons in the kit's order");
    return;
  }
  if (startWeaponIndex >= 0 && startWeaponIndex < count && weaponOrder[startWeaponIndex]) {
    show(startWeaponIndex);
    return;
  }
  Debug::LogError("WeaponManager: start weapon " + std::to_string(startWeaponIndex) +
                  " is not in the kit's order, taking the first owned weapon");
  show(stepFrom(-1, 1));
}

void WeaponManager::Update() {
  switchByInput();
  switchToGrenades();
  fireAndReload();
}

bool WeaponManager::SelectWeapon(int position) {
  if (position == current_ || !owned(position)) return false;
  show(position);
  return true;
}

void WeaponManager::NextWeapon() { SelectWeapon(stepFrom(current_, 1)); }

void WeaponManager::PreviousWeapon() { SelectWeapon(stepFrom(current_, -1)); }

// The weapon in hand is given up: it no longer counts as owned and the next owned one comes out.
void WeaponManager::DropWeapon() {
  Weapon* weapon = currentWeapon();
  if (!weapon) return;
  weapon->haveWeapon = false;
  reportMisTouch("WeaponManager");
  int next = stepFrom(current_, 1);
  if (next != current_ && owned(next)) {
    show(next);
  } else {
    weapon->gameObject()->SetActive(false);
    current_ = -1;
  }
}

Weapon* WeaponManager::currentWeapon() const {
  if (current_ < 0 || current_ >= static_cast<int>(weaponOrder.size())) return nullptr;
  return weaponOrder[current_].get();
}

bool WeaponManager::reloading() const {
  Weapon* weapon = currentWeapon();
  return weapon && weapon->reloading();
}

bool WeaponManager::owned(int position) const {
  if (position < 0 || position >= static_cast<int>(weaponOrder.size())) return false;
  Weapon* weapon = weaponOrder[position].get();
  return weapon && weapon->haveWeapon;
}

// The next owned position going round the order in steps of +1 or -1; the start when none is.
int WeaponManager::stepFrom(int position, int step) const {
  const int count = static_cast<int>(weaponOrder.size());
  if (count == 0) return -1;
  int at = position < 0 ? (step > 0 ? -1 : count) : position;
  for (int tried = 0; tried < count; ++tried) {
    at = ((at + step) % count + count) % count;
    if (owned(at)) return at;
  }
  return position;
}

void WeaponManager::show(int position) {
  for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i)
    if (Weapon* weapon = weaponOrder[i].get()) weapon->gameObject()->SetActive(i == position);
  current_ = position;
}

void WeaponManager::switchByInput() {
  const int before = current_;
  if (Input::GetKeyDown("q")) PreviousWeapon();
  if (Input::GetKeyDown("e")) NextWeapon();
  // Keys 1 to 9 pick the first nine positions, 0 the tenth.
  for (int key = 0; key <= 9; ++key)
    if (Input::GetKeyDown(std::to_string(key))) SelectWeapon(key == 0 ? 9 : key - 1);
  if (current_ != before) reportMisTouch("WeaponManager");
}

void WeaponManager::switchToGrenades() {
  if (grenadeIndex < 0 || !Input::GetKeyDown("g")) return;
  if (SelectWeapon(grenadeIndex)) reportMisTouch("WeaponManager");
}

void WeaponManager::fireAndReload() {
  Weapon* weapon = currentWeapon();
  if (!weapon) return;
  // A click whose press and release came between two frames still pulls the trigger once; a held
  // button keeps firing at the weapon's own rate.
  if (Input::GetMouseButtonPressed(0) || triggerPulled_) weapon->Fire();
  triggerPulled_ = triggerHeld_;
  pullPending_ = false;
  if (Input::GetKeyDown("r")) ReloadWeapon();
}

void WeaponManager::PullTrigger(bool held) {
  triggerPulled_ = pullPending_ = true;
  triggerHeld_ = held;
}

// A pull that has not fired yet still fires once.
void WeaponManager::ReleaseTrigger() {
  triggerHeld_ = false;
  triggerPulled_ = pullPending_;
}

void WeaponManager::ReloadWeapon() {
  if (Weapon* weapon = currentWeapon(); weapon && weapon->Reload()) reportMisTouch("WeaponManager");
}

// Out with the grenades, one thrown, and back to the weapon that was in hand.
bool WeaponManager::ThrowGrenade() {
  if (!owned(grenadeIndex)) return false;
  Weapon* grenades = weaponOrder[grenadeIndex].get();
  // Put away, the grenades never finish a reload: the next one comes straight from the spares.
  if (grenades->bulletsLeft <= 0 && grenades->ammo > 0) {
    --grenades->ammo;
    ++grenades->bulletsLeft;
  }
  if (grenades->bulletsLeft <= 0) return false;
  const int before = current_;
  if (before != grenadeIndex) show(grenadeIndex);
  const bool thrown = grenades->Fire();
  if (before != grenadeIndex && before >= 0) show(before);
  if (thrown) reportMisTouch("WeaponManager");
  return thrown;
}

}  // namespace eng::kit
