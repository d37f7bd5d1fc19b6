// Writing the count of the weapon in hand.
#include "weapons/AmmoCounter.h"

#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/log.h"
#include "shared/LocalizationManagers.h"
#include "weapons/TouchControls.h"

// Looks up the touch controls once, then rebuilds the readout from the weapon in hand in every
// LateUpdate. countOf supplies both the text and the test for showing the plate, so its empty
// string means there is nothing to count. Each widget is checked on its own, so one reported here
// as unset does not stop the others.
void AmmoCounter::Start() {
  if (!touch) touch = engine().FindObjectOfType<TouchControls>();
  if (!weapons) eng::Debug::LogError("AmmoCounter on " + gameObject()->name() + ": no WeaponManager to count");
  if (!ammoText) eng::Debug::LogError("AmmoCounter on " + gameObject()->name() + ": no text to write the count in");
}

std::string AmmoCounter::countOf(const eng::kit::Weapon* weapon) {
  if (!weapon || weapon->meleeSwing) return "";
  return std::to_string(weapon->bulletsLeft) + "/" + std::to_string(weapon->ammo);
}

std::string AmmoCounter::nameKeyOf(const eng::kit::Weapon* weapon) {
  if (!weapon) return "";
  if (weapon->throwsGrenades) return "hunt_grenade";
  return weapon->gameObject()->name();
}

// After the frame's shots and reloads, so the count is the one the player is left with.
void AmmoCounter::LateUpdate() {
  const eng::kit::Weapon* weapon = weapons ? weapons->currentWeapon() : nullptr;
  if (eng::GameObject* back = plate.get()) {
    const TouchControls* controls = touch.get();
    // Controls that have no root yet count as not shown, so the plate stays available.
    const bool touchShown = controls && controls->root() && controls->root()->activeInHierarchy();
    const bool shown = !countOf(weapon).empty() && !touchShown;
    if (back->activeSelf() != shown) back->SetActive(shown);
  }
  if (eng::Text* count = ammoText.get()) {
    count->text = countOf(weapon);
    const bool dry = weapon && !weapon->meleeSwing && weapon->bulletsLeft <= 0;
    count->color = dry ? empty : normal;
    // The colour is set afresh just above, so the dimming ends with the reload; an empty clip
    // being reloaded keeps its warning colour at half opacity.
    if (weapon && weapon->reloading()) count->color.w = 0.5f;
  }
  if (eng::Text* name = weaponLabel.get()) {
    const std::string key = nameKeyOf(weapon);
    // No weapon, no tables or no entry for the key all leave the label blank.
    const auto* tables = key.empty() ? nullptr : LocalizationManagers::GetInstance();
    const std::optional<std::string> shown = tables ? tables->GetValue(key) : std::nullopt;
    name->text = shown.value_or("");
  }
}
