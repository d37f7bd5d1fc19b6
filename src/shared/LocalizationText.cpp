// A language switch shows on the next frame: the key is looked up again every frame.
#include "shared/LocalizationText.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/Text.h"
#include "shared/LocalizationManagers.h"

void LocalizationText::Start() { showCurrentValue(); }

void LocalizationText::Update() { showCurrentValue(); }

void LocalizationText::showCurrentValue() {
  eng::Text* label = gameObject()->GetComponent<eng::Text>();
  if (!label) {
    if (!reportedMissingLabel_) eng::Debug::LogError("LocalizationText: object " + gameObject()->name() + " has no text widget for key " + key);
    reportedMissingLabel_ = true;
    return;
  }
  // A key missing from the table shows as an empty text.
  std::string value = LocalizationManagers::GetInstance()->GetValue(key).value_or("");
  if (label->text != value) label->text = value;
}
