// Mode locks by the "OwnedModeIndex" keys.
#include "vehicle/LevelHandler.h"

#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs.h"
#include "shared/Keys.h"

// Keeps the mode buttons in step with the ownership keys in the preferences. Awake creates the
// keys of the free modes before Start runs Check, which reads them. Purchase adds a key and runs
// Check again, so the buttons change at once.
const eng::OperationTable* LevelHandler::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<LevelHandler>({
      {"Check", &LevelHandler::Check},
      {"Purchase", &LevelHandler::Purchase},
  });
  return &table;
}

// The first two modes are free.
void LevelHandler::Awake() {
  for (int free : {0, 1})
    if (!eng::PlayerPrefs::HasKey(keys::ownedModeKey(free))) eng::PlayerPrefs::SetInt(keys::ownedModeKey(free), 1);
}

void LevelHandler::Start() { Check(); }

void LevelHandler::Check() {
  for (std::size_t i = 0; i < modes.size(); ++i) {
    eng::GameObject* mode = modes[i].get();
    if (!mode) continue;
    // Only the key's existence counts, not its value; a key holding 0 would still unlock the mode.
    // The list position is the mode's index, so reordering modes changes which button a saved
    // purchase opens.
    const bool owned = eng::PlayerPrefs::HasKey(keys::ownedModeKey(static_cast<int>(i)));
    if (auto* press = mode->GetComponent<eng::BoxCollider>()) press->setEnabled(owned);
    if (eng::GameObject* price = mode->FindChild("Price Label")) price->SetActive(!owned);
  }
}

void LevelHandler::Purchase(int index) {
  eng::PlayerPrefs::SetInt(keys::ownedModeKey(index), 1);
  // An index outside the list and an empty slot both end as null, so one error branch serves both.
  // With four modes, index 4 is logged.
  eng::GameObject* mode = index >= 0 && index < static_cast<int>(modes.size()) ? modes[static_cast<std::size_t>(index)].get() : nullptr;
  if (mode) {
    // Off and on again, so the button's own components see the unlock.
    mode->SetActive(false);
    mode->SetActive(true);
  } else {
    eng::Debug::LogError("LevelHandler: no mode button " + std::to_string(index));
  }
  // Runs after the key is written, as it is the key that turns the collider on and hides the
  // price.
  Check();
}
