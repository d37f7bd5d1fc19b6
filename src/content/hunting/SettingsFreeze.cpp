// Which face of the settings slot shows.
#include "content/hunting/SettingsFreeze.h"

#include "platform/engine.h"

// Zero time scale counts as the settings freeze unless the pause panel is active; a missing panel
// counts as inactive.
bool SettingsFreeze::frozenBySettings() {
  const eng::GameObject* pause = pausePanel.get();
  return engine().time().timeScale == 0.0f && !(pause && pause->activeSelf());
}

void SettingsFreeze::show() {
  const bool frozen = frozenBySettings();
  // SetActive is called only on a mismatch, so repeated LateUpdate passes leave a correct face
  // alone.
  if (eng::GameObject* o = back.get(); o && o->activeSelf() != frozen) o->SetActive(frozen);
  if (eng::GameObject* o = settings.get(); o && o->activeSelf() == frozen) o->SetActive(!frozen);
}
