// Environment pictures, re-read from the store every frame so an unlock shows at once.
#include "progression/EnvLocking.h"

#include "platform/game_object.h"
#include "platform/prefs.h"

void EnvLocking::Update() {
  showPictures(setStringValue1, JungleLocked, JungleUnlocked);
  showPictures(setStringValue2, MountLocked, MountUnlocked);
}

// An empty or never written key reads 0: the environment shows locked.
void EnvLocking::showPictures(const std::string& unlockKey, const eng::Ref<eng::GameObject>& locked,
                              const eng::Ref<eng::GameObject>& unlocked) {
  const bool open = !unlockKey.empty() && eng::PlayerPrefs::GetInt(unlockKey) == 1;
  if (eng::GameObject* picture = locked.get()) picture->SetActive(!open);
  if (eng::GameObject* picture = unlocked.get()) picture->SetActive(open);
}
