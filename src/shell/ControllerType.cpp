// Keypad or accelerometer steering, stored under "ControllerType".
#include "shell/ControllerType.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "shared/Keys.h"
#include "shell/OptionPicture.h"

const eng::OperationTable* ControllerType::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<ControllerType>({{"Check", &ControllerType::Check}});
  return &table;
}

void ControllerType::Awake() { sprite = captureOffPicture(*this, defaultTexture); }

// A stored value that names neither scheme leaves the button as it is.
void ControllerType::Update() {
  int stored = eng::PlayerPrefs::GetInt(keys::ControllerType);
  if (stored != static_cast<int>(controllerType::keypad) && stored != static_cast<int>(controllerType::accelerometer))
    return;
  showOptionPicture(sprite, enabledTexture, defaultTexture, stored == static_cast<int>(_controllerType));
}

void ControllerType::Check() {
  switch (_controllerType) {
    case controllerType::keypad:
      eng::PlayerPrefs::SetInt(keys::ControllerType, 0);
      tellPlayer("DisableAccelerometer");
      break;
    case controllerType::accelerometer:
      eng::PlayerPrefs::SetInt(keys::ControllerType, 1);
      tellPlayer("EnableAccelerometer");
      break;
  }
}

// No player controller answers these yet, so an unanswered message is no error.
void ControllerType::tellPlayer(const char* message) {
  if (eng::GameObject* player = engine().FindWithTag("Player")) player->SendMessage(message);
}
