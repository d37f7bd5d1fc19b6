// The map-group switch.
#include "hunt/GameMode.h"

#include "platform/engine.h"
#include "shared/Constant.h"

using namespace eng;

// Turns each press of btnGO into a switch between two map groups: the handler reads one flag,
// applies it to whichever widgets are set and flips it for the next press.
void GameMode::Start() {
  if (!btnGO) {
    Debug::LogError("GameMode: no switch button set");
    return;
  }
  Ref<GameMode> self(this);
  btnGO->addListener([self] {
    if (GameMode* mode = self.get()) mode->OnSwitchPressed();
  });
}

void GameMode::OnSwitchPressed() {
  // From the default false, the first press shows JurassicNight and stores true; the second shows
  // Jurassicday.
  bool toDay = isChangeUnlock;
  if (target) target->transform().setLocalScale(toDay ? Vec3(-1, 1, 1) : Vec3(1, 1, 1));
  if (text) text->text = toDay ? "前往森林" : "返回平原";
  if (Jurassicday) Jurassicday->SetActive(toDay);
  if (JurassicNight) JurassicNight->SetActive(!toDay);
  if (image) image->sprite = Resources::LoadPicture(toDay ? "2" : "主界面图");
  isChangeUnlock = !toDay;
  if (Constant* bridge = Constant::get()) bridge->changeState(5);
  else Debug::LogError("GameMode: no publisher bridge; placement 5 not reported");
}
