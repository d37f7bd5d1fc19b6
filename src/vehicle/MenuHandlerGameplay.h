// The in-game menu of every driving scene: the options panel that pauses the game, the sound
// switch, the vehicle reset, restart and the way back to the template's menu.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/singleton.h"

namespace eng {
class Animator;
class Image;
class Slider;
class Text;
}  // namespace eng

class MenuHandlerGameplay : public eng::Component {
  ENG_COMPONENT(MenuHandlerGameplay)
  ENG_OPERATIONS
 public:
  static constexpr float kDrivingTimeScale = 1.2f;

  static inline eng::SingletonSlot<MenuHandlerGameplay> _Instance;
  static MenuHandlerGameplay* Instance() { return _Instance.get(); }

  eng::Prefab admob;
  // The driving HUD, kept for the vehicle's own components; only gameplayCanvas is read here.
  eng::Ref<eng::Slider> totalEnergyBar;
  eng::Ref<eng::Text> totalPointsLabel;
  eng::Ref<eng::Animator> overSpeedBar;
  eng::Ref<eng::GameObject> gameplayCanvas, gameoverCanvas;
  eng::AudioClipRef batterySFX, coinsSFX, lowBatterySFX;
  eng::Ref<eng::GameObject> optionsMenu;
  eng::Ref<eng::Image> soundSprite;
  eng::PictureRef soundsONSprite, soundsOFFSprite;
  bool optionsMenuOn = false, soundsOn = false;

  void Start() override;

  void EnableMenu(eng::GameObject* activeMenu);
  void OptionsMenu();
  void EnableSound();
  void ResetCar();
  void RestartScene();
  void MainMenu();

 private:
  void showSoundPicture(const eng::PictureRef& picture);
  void showAdvert();
};
