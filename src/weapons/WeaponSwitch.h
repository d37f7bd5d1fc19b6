// The weapon room: one weapon shown at a time with its name, price and stat bars; browse, buy with
// coins or adverts, try a weapon once, and start the hunt of the mode chosen before.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace eng {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace eng

class WeaponSwitch : public eng::Component {
  ENG_COMPONENT(WeaponSwitch)
  ENG_OPERATIONS
 public:
  eng::Ref<eng::Text> loadingText;
  eng::Ref<eng::Image> loadingImg;
  std::vector<eng::Ref<eng::GameObject>> weapon;  // one model per weapon index
  int current = 0;
  eng::Ref<eng::Slider> damageSlider;
  std::vector<float> damagesValues;
  eng::Ref<eng::Slider> rangeSlider;
  std::vector<float> rangeValues;
  eng::Ref<eng::Slider> powerSlider;
  std::vector<float> powerValues;
  eng::Ref<eng::Slider> ammoSlider;
  std::vector<float> ammoValues;
  eng::Ref<eng::GameObject> playButton;
  eng::Ref<eng::GameObject> lockButton;
  std::vector<int> prices;
  eng::Ref<eng::Text> priceText;
  eng::Ref<eng::Text> ancientModeText;
  std::vector<std::string> gameObjectNames;  // string-table keys of the weapon names
  eng::Ref<eng::Text> nameText;
  eng::Ref<eng::GameObject> NotEnough;
  eng::Ref<eng::GameObject> buy;
  eng::Ref<eng::GameObject> Unloced;
  eng::Ref<eng::GameObject> onlyAncientMode;
  eng::Ref<eng::GameObject> loadingSplash;
  eng::Ref<eng::GameObject> addMoreBtn;
  eng::Ref<eng::GameObject> freeBtn;

  void Awake() override;
  void Start() override;
  void Update() override;

  void nextVehicle();
  void preVehicle();
  void BuyObject();
  void ClickFreeWeapon();
  void clickFreeUseWeapon();
  void freeUseWeapon();
  void AddCoins();
  void Play();
  void back();
  void isHaveWeapon();
  void openInsert();
  void MoreGames() {}
  void Rateus() {}
  void ShowAd() {}

 private:
  void grantDueWeapon();
  void ownFirstWeaponWhenNoneOwned();
  void showWeaponStats();
  void showOwnership();
  void leaveShownWeapon();
  void browsed();
  void reportOnce(const std::string& fault);
  eng::Routine Switch(int index);
  eng::Routine PlayLoading(std::string name);

  int total = 0;
  std::set<std::string> reported_;
};
