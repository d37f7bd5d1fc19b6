// The level's three advert buttons that unlock weapons 7, 6 and 5, and the follow-up panel that
// offers the weapon room.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/Button.h"

class WeaponShoot : public eng::Component {
  ENG_COMPONENT(WeaponShoot)
  ENG_OPERATIONS
 public:
  eng::Ref<eng::Button> one;    // weapon 7
  eng::Ref<eng::Button> two;    // weapon 6
  eng::Ref<eng::Button> three;  // weapon 5
  eng::Ref<eng::Button> yes;    // follow-up panel: to the weapon room
  eng::Ref<eng::Button> no;     // follow-up panel: stay
  eng::Ref<eng::GameObject> obj;  // the follow-up panel

  void Awake() override;

  void ItemOpen(int index);

 private:
  void hideOwned();
  void wire();
  void unlockAndHide(int index, const eng::Ref<eng::Button>& button);
  void goToWeaponRoom();
  void closePanel();
};
