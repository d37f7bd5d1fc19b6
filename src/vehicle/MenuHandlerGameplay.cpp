// The driving scene's pause panel and buttons.
#include "vehicle/MenuHandlerGameplay.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/ui/Image.h"
#include "shared/Keys.h"
#include "shared/Soundtracks.h"
#include "vehicle/SceneVehicleSpawner.h"
#include "vehicle/VehicleSupport.h"

// Runs the pause panel, the sound switch and the scene buttons while driving. Start sets the
// driving time scale and applies the saved sound setting. OptionsMenu is the pause toggle:
// optionsMenuOn decides the direction, and panel, time scale and audio sources change together
// with it. The remaining buttons act at once and leave that pause state alone.
const eng::OperationTable* MenuHandlerGameplay::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<MenuHandlerGameplay>({
      {"EnableMenu", &MenuHandlerGameplay::EnableMenu},
      {"OptionsMenu", &MenuHandlerGameplay::OptionsMenu},
      {"EnableSound", &MenuHandlerGameplay::EnableSound},
      {"ResetCar", &MenuHandlerGameplay::ResetCar},
      {"RestartScene", &MenuHandlerGameplay::RestartScene},
      {"MainMenu", &MenuHandlerGameplay::MainMenu},
  });
  return &table;
}

// The driving scenes never create the sound key; the template's menu does.
void MenuHandlerGameplay::Start() {
  // Needed on every start: RestartScene does not restore the scale, so a restart from the pause
  // panel leaves it at 0 until this line.
  eng::Time::setTimeScale(kDrivingTimeScale);
  if (eng::PlayerPrefs::HasKey(keys::PlayerVolume)) {
    if (eng::PlayerPrefs::GetInt(keys::PlayerVolume) == 0) {
      eng::AudioListener::setVolume(0.0f);
      showSoundPicture(soundsOFFSprite);
      soundsOn = false;
      // Leaves early so that the last line does not set soundsOn back to true. With no saved key,
      // volume and picture stay as they are and sound counts as on.
      return;
    }
    eng::AudioListener::setVolume(1.0f);
    showSoundPicture(soundsONSprite);
  }
  soundsOn = true;
}

// The options panel is hidden first, so passing that same panel still ends with it shown, and null
// simply closes it. Neither the time scale nor optionsMenuOn changes here.
void MenuHandlerGameplay::EnableMenu(eng::GameObject* activeMenu) {
  vehicle::setShown(optionsMenu, false);
  if (activeMenu) activeMenu->SetActive(true);
}

// The pause: time stops and the effects fall silent, but the background music plays on.
void MenuHandlerGameplay::OptionsMenu() {
  // Collected before the advert is created, so any audio source that arrives with the advert is
  // not in the list and is not switched below.
  const std::vector<eng::AudioSource*> sources = engine().FindObjectsOfType<eng::AudioSource>();
  showAdvert();
  // Kept in a local because optionsMenuOn flips before the loop at the end, which enables the
  // sources when closing and disables them when opening.
  const bool closing = optionsMenuOn;
  if (closing) {
    EnableMenu(nullptr);
    // Driving runs at 1.2, so resuming has to restore that value and not 1.
    eng::Time::setTimeScale(kDrivingTimeScale);
    vehicle::setShown(optionsMenu, false);
    optionsMenuOn = false;
  } else {
    EnableMenu(optionsMenu.get());
    eng::Time::setTimeScale(0.0f);
    optionsMenuOn = true;
  }
  for (eng::AudioSource* source : sources)
    if (!source->gameObject()->GetComponent<Soundtracks>()) source->setEnabled(closing);
}

void MenuHandlerGameplay::EnableSound() {
  soundsOn = vehicle::toggleSound();
  showSoundPicture(soundsOn ? soundsONSprite : soundsOFFSprite);
}

// Back to the start pose; the vehicle keeps whatever speed it had.
void MenuHandlerGameplay::ResetCar() {
  auto* spawner = engine().FindObjectOfType<SceneVehicleSpawner>();
  eng::GameObject* car = vehicle::findPlayerVehicle();
  // Both are checked before anything is written, so the vehicle never gets only half of the start
  // pose.
  if (!spawner || !car) {
    eng::Debug::LogError("MenuHandlerGameplay: no vehicle or no spawner to reset to");
    return;
  }
  car->transform().setPosition(spawner->transform().position());
  car->transform().setRotation(spawner->transform().rotation());
}

// Reloads by the active scene's index, so the same button works in any driving scene.
void MenuHandlerGameplay::RestartScene() { eng::SceneManagement::LoadScene(eng::SceneManagement::activeSceneIndex()); }

// The index is fixed, so the menu has to stay the first scene of the build.
void MenuHandlerGameplay::MainMenu() { eng::SceneManagement::LoadScene(0); }

void MenuHandlerGameplay::showSoundPicture(const eng::PictureRef& picture) {
  if (eng::Image* image = soundSprite.get()) image->sprite = picture;
}

// One advert object per toggle, opening and closing alike.
void MenuHandlerGameplay::showAdvert() {
  if (admob) engine().Instantiate(admob);
  else eng::Debug::LogError("MenuHandlerGameplay: admob is not set");
}
