// Only "zh" and "en" have pictures; any other language leaves the picture as it is.
#include "shared/LocalizationImage.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/Image.h"
#include "shared/LocalizationManagers.h"

// Update compares `key`, the language last applied, with the string tables' language and swaps the
// picture when they differ, so nothing has to notify this component.
void LocalizationImage::Start() { applyCurrentLanguage(); }

void LocalizationImage::Update() {
  if (key != LocalizationManagers::GetInstance()->language) applyCurrentLanguage();
}

void LocalizationImage::applyCurrentLanguage() {
  // Recorded before the image is looked up, so an object without one is tried again at the next
  // language change, not every frame.
  key = LocalizationManagers::GetInstance()->language;
  eng::Image* image = gameObject()->GetComponent<eng::Image>();
  if (!image) {
    if (!reportedMissingImage_) eng::Debug::LogError("LocalizationImage: object " + gameObject()->name() + " has no image widget");
    reportedMissingImage_ = true;
    return;
  }
  if (key == LocalizationManagers::chinese) image->sprite = zh;
  if (key == LocalizationManagers::english) image->sprite = en;
}
