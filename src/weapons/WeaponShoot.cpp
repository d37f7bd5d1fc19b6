// The in-level weapon unlock buttons.
#include "weapons/WeaponShoot.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "shared/Constant.h"
#include "shared/Keys.h"

namespace {
// Offers weapons 7, 6 and 5 in exchange for watching a video. Awake hides the buttons of weapons
// already owned and gives each button its action. An offer button starts the video and opens the
// follow-up panel through ItemOpen, then disappears; the panel's own buttons either load the
// weapon room or just close it. Ownership lives only in the saved weapon keys, where exactly 1
// counts as owned here.
bool owned(int weapon) { return eng::PlayerPrefs::GetInt(keys::weaponKey(weapon)) == 1; }
void hide(const eng::Ref<eng::Button>& button) {
  if (button) button->gameObject()->SetActive(false);
}
}  // namespace

const eng::OperationTable* WeaponShoot::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<WeaponShoot>({{"ItemOpen", &WeaponShoot::ItemOpen}});
  return &table;
}

void WeaponShoot::Awake() {
  hideOwned();
  wire();
}

// The reward arrives only with a watched video; the panel opens at once either way.
void WeaponShoot::ItemOpen(int index) {
  // The callback captures the index alone and writes only the saved key, so the reward is stored
  // even if this component is gone when the video ends.
  if (Constant* bridge = Constant::get())
    bridge->openVideo([index] { eng::PlayerPrefs::SetInt(keys::weaponKey(index), 1); });
  else
    eng::Debug::LogError("WeaponShoot: no Constant bridge, weapon " + std::to_string(index) + " is not offered");
  if (obj) obj->SetActive(true);
}

void WeaponShoot::hideOwned() {
  if (owned(7)) hide(one);
  if (owned(6)) hide(two);
  if (owned(5)) hide(three);
}

void WeaponShoot::wire() {
  // The actions capture the raw this pointer, so each listener also carries a reference to the
  // component and checks it before running the action. A missing button is logged and skipped, and
  // the others are still bound.
  const eng::Ref<WeaponShoot> self(this);
  auto bind = [&](const eng::Ref<eng::Button>& button, const char* name, std::function<void()> press) {
    if (!button) {
      eng::Debug::LogError(std::string("WeaponShoot: no ") + name + " button");
      return;
    }
    button->addListener([self, press = std::move(press)] {
      if (self) press();
    });
  };
  bind(one, "one", [this] { unlockAndHide(7, one); });
  bind(two, "two", [this] { unlockAndHide(6, two); });
  bind(three, "three", [this] { unlockAndHide(5, three); });
  bind(yes, "yes", [this] { goToWeaponRoom(); });
  bind(no, "no", [this] { closePanel(); });
}

// Pressed once, a button stays hidden for the rest of the level, watched or not.
void WeaponShoot::unlockAndHide(int index, const eng::Ref<eng::Button>& button) {
  ItemOpen(index);
  hide(button);
}

void WeaponShoot::goToWeaponRoom() {
  closePanel();
  eng::SceneManagement::LoadScene("Inventory");
}

void WeaponShoot::closePanel() {
  if (obj) obj->SetActive(false);
}
