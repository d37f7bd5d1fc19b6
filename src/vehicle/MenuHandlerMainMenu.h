// The vehicle template's main menu: the panel stack, the showroom panel, the coin label, the sound
// switch, the graphics buttons, the stage and vehicle choice, the start of the stage and quitting.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/singleton.h"

namespace eng {
class AudioSource;
class Image;
class Text;
}  // namespace eng

class MenuHandlerMainMenu : public eng::Component {
  ENG_COMPONENT(MenuHandlerMainMenu)
  ENG_OPERATIONS
 public:
  static inline eng::SingletonSlot<MenuHandlerMainMenu> _Instance;
  static MenuHandlerMainMenu* Instance() { return _Instance.get(); }

  eng::Ref<eng::Text> coinsLabel;
  eng::Ref<eng::GameObject> backgroundMenu, entranceMenu, optionsMenu, graphicsMenu, gameTypeMenu, selectVehicleMenu,
      showroom, freeRideStagesMenu, parkingStagesMenu, getCoinsMenu, loadingMenu;
  bool optionsMenuOn = false, graphicsMenuOn = false, showroomMenuOn = false;
  bool soundsOn = false;
  eng::Ref<eng::Image> soundSprite;
  eng::PictureRef soundsONSprite, soundsOFFSprite;
  eng::Ref<eng::AudioSource> musicSource;
  // The saved coin balance, 0 when absent.
  int playerCoins() const;

  void Start() override;
  void Update() override;

  void EnableMenu(eng::GameObject* activeMenu);
  void OptionsMenu();
  void GraphicsMenu();
  void EnableSound();
  void EnableBackground();
  void DisableBackground();
  void ShowroomMenu();
  void SelectCar(int carIndex);
  // The argument is a stage's scene name.
  void SelectScene(const std::string& selectedLevelIndex);
  void StartScene();
  void LowGraphics();
  void MedGraphics();
  void HighGraphics();
  // The get-coins panel's reward callback.
  void EarnVirtualItem(bool successful);
  void Exit();

 private:
  void showSoundPicture(const eng::PictureRef& picture);
};
