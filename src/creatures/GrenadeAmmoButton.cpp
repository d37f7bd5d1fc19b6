// One grenade per watched video.
#include "creatures/GrenadeAmmoButton.h"

#include "platform/log.h"
#include "shared/Constant.h"

const eng::OperationTable* GrenadeAmmoButton::operations() const {
  static const eng::OperationTable table =
      eng::OperationTable::of<GrenadeAmmoButton>({{"AddGrenade", &GrenadeAmmoButton::AddGrenade}});
  return &table;
}

// The grenade is granted only inside the video's callback; the weapon may be gone by then.
void GrenadeAmmoButton::AddGrenade() {
  Constant* bridge = Constant::get();
  if (!bridge) {
    eng::Debug::LogError("GrenadeAmmoButton: no Constant bridge, no grenade offered");
    return;
  }
  if (!grenades) {
    eng::Debug::LogError("GrenadeAmmoButton: no grenade weapon set");
    return;
  }
  bridge->openVideo([weapon = grenades] {
    if (weapon) weapon->AddAmmo(1);
  });
}
