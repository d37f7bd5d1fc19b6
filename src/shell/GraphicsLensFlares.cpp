// Lens flares on or off; the vehicle scenes and the showroom read the same key.
#include "shell/GraphicsLensFlares.h"

#include "platform/prefs.h"
#include "shared/Keys.h"
#include "shell/OptionPicture.h"

const eng::OperationTable* GraphicsLensFlares::operations() const {
  static const eng::OperationTable table =
      eng::OperationTable::of<GraphicsLensFlares>({{"Check", &GraphicsLensFlares::Check}});
  return &table;
}

void GraphicsLensFlares::Awake() {
  sprite = captureOffPicture(*this, offSprite);
  if (!eng::PlayerPrefs::HasKey(keys::LensFlares)) eng::PlayerPrefs::SetInt(keys::LensFlares, 0);
}

void GraphicsLensFlares::Update() {
  showOptionPicture(sprite, onSprite, offSprite, eng::PlayerPrefs::GetInt(keys::LensFlares) == 1);
}

// Only 1 counts as on, so any other stored value switches the flares on.
void GraphicsLensFlares::Check() {
  eng::PlayerPrefs::SetInt(keys::LensFlares, eng::PlayerPrefs::GetInt(keys::LensFlares) == 1 ? 0 : 1);
}
