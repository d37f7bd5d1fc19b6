// The main menu: quick start, weapon room, language, coins, the service buttons, sound switches,
// the mode choice with its six level-select screens, the unlock panels, the options screen and the
// map carousel.
#include <algorithm>
#include <iterator>
#include <string>
#include <type_traits>

#include "content/hunting/HuntingGame.h"
#include "content/hunting/OpeningAnimation.h"
#include "content/hunting/PanelOpener.h"
#include "content/hunting/SceneKit.h"
#include "content/hunting/ScreenBuild.h"
#include "content/hunting/StartsHidden.h"
#include "content/hunting/ViewRules.h"
#include "economy/RewardPanel.h"
#include "economy/ScoreManager.h"
#include "hunt/GameMode.h"
#include "hunt/SliderMenu.h"
#include "platform/assets.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/EnvLocking.h"
#include "progression/LockingManagementAncient.h"
#include "progression/LockingManagementDesert.h"
#include "progression/LockingManagementJungle.h"
#include "progression/LockingManagementModren.h"
#include "progression/LockingManagementModrenNight.h"
#include "progression/LockingManagementMountain.h"
#include "progression/RewardDayLevelPanel.h"
#include "progression/RewardManager.h"
#include "progression/RewardModePanel.h"
#include "progression/RewardNightLevelPanel.h"
#include "shared/ButtonMgr.h"
#include "shared/LocalizationImage.h"
#include "shared/MusicManager.h"
#include "shared/EffectVolume.h"
#include "shared/MusicManager1.h"
#include "shared/Soundtracks.h"
#include "shell/ButtonSkip.h"
#include "shell/ControllerType.h"
#include "shell/EffectVolumeSlider.h"
#include "shell/GraphicsHigh.h"
#include "shell/GraphicsLensFlares.h"
#include "shell/GraphicsLow.h"
#include "shell/GraphicsMedium.h"
#include "shell/LoadingSplash.h"
#include "shell/LookOptions.h"
#include "shell/LookSettings.h"
#include "shell/MenuManager.h"
#include "shell/PanelSwitching.h"
#include "shell/SelectLanguage.h"
#include "shared/Constant.h"
#include "shared/Keys.h"

namespace content {
namespace {

// The two level keys that open the pictures of the jungle and mountain areas: the second day
// level and the second mountain level, both reachable by play.
constexpr const char* kJungleAreaKey = "MMLD2";
constexpr const char* kMountainAreaKey = "ML2";

// Every builder in this scene receives this struct by reference. The canvas, the opener and the
// switcher have to be set before the first builder runs, because buttons bind to them by pointer
// while they are being made. The two lists are only gathered during the build and are read once,
// at the end of buildMainMenu.
struct MenuParts {
  eng::GameObject* canvas = nullptr;
  PanelOpener* opener = nullptr;
  PanelSwitching* switcher = nullptr;  // closes a panel a moment after its button was pressed
  // A panel may stand here and in wokenHidden at once, as the day level list and the options panel
  // do. In that case wokenHidden wins.
  std::vector<eng::GameObject*> hidden;  // switched off once the build is done
  // Laid out as hidden panels, but woken with the scene: they hide themselves (StartsHidden).
  std::vector<eng::GameObject*> wokenHidden;

  // The panel is only written down here; the switching off waits for the loop at the end of
  // buildMainMenu. Without a parent it lands on the canvas, so the canvas must exist by then.
  eng::GameObject* hiddenPanel(eng::Engine& e, const std::string& name, eng::GameObject* parent = nullptr) {
    eng::GameObject* p = panel(e, name, parent ? parent : canvas);
    hidden.push_back(p);
    return p;
  }
  // A hidden panel whose components written so far wake with the scene before it hides.
  void wakeThenHide(eng::GameObject* p) {
    // The position of this call matters: what should wake with the scene has to be on the panel
    // already when StartsHidden is added.
    p->AddComponent<StartsHidden>();
    wokenHidden.push_back(p);
  }
  // False for a woken panel, so the final loop leaves it active and its StartsHidden component
  // does the hiding. Switching it off here as well would keep its components from waking with the
  // scene.
  bool switchedOffAfterBuild(eng::GameObject* p) const {
    return std::find(wokenHidden.begin(), wokenHidden.end(), p) == wokenHidden.end();
  }
};

// A picture with words on it: the Chinese picture, and the one named NAME_en in English.
eng::Image* withLanguageVariant(eng::Image* image) {
  // The image must already have its picture, since the English name is derived from it:
  // "map_forest" gives "map_forest_en".
  auto* variants = image->gameObject()->AddComponent<LocalizationImage>();
  variants->zh = image->sprite;
  variants->en = eng::makePicture(image->sprite->name + "_en");
  return image;
}

// Returns the overlay and hands the bar and the caption back through the two reference parameters,
// so a caller passes both even if it goes on to use only the overlay. Whether the overlay goes on
// the hidden list is left to the caller.
eng::GameObject* loadingOverlay(eng::Engine& e, eng::GameObject* parent, eng::Image*& bar, eng::Text*& caption) {
  eng::GameObject* overlay = picture(e, "LoadingSplash", parent, "loading_bg0")->gameObject();
  overlay->AddComponent<LoadingSplash>();
  bar = picture(e, "LoadingBar", overlay, "loading_bar");
  // The bar starts empty; whoever receives it raises the fill as loading goes on.
  bar->fillAmount = 0.0f;
  caption = label(e, "LoadingText", overlay);
  return overlay;
}

// One level-select screen: the first level's button, then a button and a lock overlay for every
// further level, a loading overlay and a way back to the mode choice. Where a locked level keeps
// its button, the lock sits on the button; where the lock takes the button's place, beside it.
template <class Screen>
Screen* levelScreen(eng::Engine& e, MenuParts& menu, eng::GameObject* screenPanel, int levels, const char* operation,
                    const char* sceneName, bool lockOnButton) {
  // The screen component sits on the panel itself. Screen can be any component type that has the
  // lists LevelsNo and LevelLocked and answers to the given operation name.
  auto* screen = screenPanel->AddComponent<Screen>();
  for (int level = 1; level <= levels; ++level) {
    // Made without a target or an operation, because the bindings are added by hand below: one or
    // two of them, depending on the screen.
    eng::Button* b = button(e, "Level" + std::to_string(level), screenPanel, nullptr, "");
    // The null test has to come first: the map screens pass no scene name, and building a
    // std::string from a null pointer is undefined. The operation is wrapped in a std::string so
    // that the text is compared and not the address. When both bindings are made, the scene name
    // is bound ahead of the level number.
    if (sceneName && std::string(operation) == "LoadLevel1") b->addBinding(screen, "LoadScene", std::string(sceneName));
    // The level number travels with the binding and counts from 1, unlike the list positions
    // below.
    b->addBinding(screen, operation, level);
    label(e, "Number", b->gameObject(), std::to_string(level));
    // The first level has no lock and is in neither list, so list position and level number differ
    // by two: level 2 is at index 0, level 5 at index 3. A screen with ten levels would have nine
    // entries in each list.
    if (level == 1) continue;
    screen->LevelsNo.emplace_back(b->gameObject());
    const std::string lockName = "Locked" + std::to_string(level);
    // Exactly one lock is pushed for each button pushed above, whichever form it takes, so the
    // same index means the same level in both lists.
    screen->LevelLocked.emplace_back(lockOnButton ? indicator(e, lockName, b->gameObject(), {0.8f, 0.2f, 0.2f, 1.0f})
                                                  : picture(e, lockName, screenPanel, "lock")->gameObject());
  }
  // Back closes just this screen. The mode choice it was opened from was never closed, so it is
  // there again underneath.
  button(e, "Back", screenPanel, menu.opener, "Close", eng::Arg(screenPanel), "menu_back");
  return screen;
}

// The operation name passed here is the very text levelScreen compares against. If it is changed
// in one place only, the scene name is silently no longer bound to the level buttons.
template <class Screen>
Screen* barScreen(eng::Engine& e, MenuParts& menu, const std::string& name, int levels, const char* sceneName,
                  bool lockOnButton) {
  eng::GameObject* p = menu.hiddenPanel(e, name);
  auto* screen = levelScreen<Screen>(e, menu, p, levels, "LoadLevel1", sceneName, lockOnButton);
  // The modern-day list opens its first level when it wakes: on the first visit to the menu.
  if constexpr (std::is_same_v<Screen, LockingManagementModren>) menu.wakeThenHide(p);
  // Plain pointers are needed because loadingOverlay fills them by reference; they are copied into
  // the screen's fields right after.
  eng::Image* bar = nullptr;
  eng::Text* caption = nullptr;
  screen->LoadingSplash = loadingOverlay(e, p, bar, caption);
  screen->loadingImg = bar;
  screen->textAny = caption;
  return screen;
}

// Differs from barScreen in what it wires: the level count is fixed at kMapLevels, the null scene
// name leaves each button with the level operation alone, the locks stand beside the buttons, and
// the screen gets its own panel back as LevelSelection.
template <class Screen>
Screen* mapScreen(eng::Engine& e, MenuParts& menu, const std::string& name, const char* operation) {
  eng::GameObject* p = menu.hiddenPanel(e, name);
  auto* screen = levelScreen<Screen>(e, menu, p, kMapLevels, operation, nullptr, false);
  screen->LevelSelection = p;
  eng::Image* bar = nullptr;
  eng::Text* caption = nullptr;
  screen->LoadingSplash = loadingOverlay(e, p, bar, caption);
  return screen;
}

void mainButtons(eng::Engine& e, MenuParts& menu, MenuManager* manager, eng::GameObject* modePanel) {
  eng::GameObject* main = panel(e, "MainPanel", menu.canvas);
  // A first hint that goes away once tapped.
  eng::Button* hint = button(e, "Hint", main, nullptr, "", {}, "menu_hint");
  hint->addBinding(hint->gameObject()->AddComponent<ButtonSkip>(), "OnClick");
  button(e, "QuickStart", main, manager, "startGame", {}, "menu_start");
  button(e, "Hunt", main, menu.opener, "Open", eng::Arg(modePanel), "menu_hunt");
  button(e, "WeaponRoom", main, manager, "Showroom", {}, "menu_weapons");
  button(e, "Language", main, manager, "onChangeLangClick", {}, "menu_language");
  button(e, "FreeCoins", main, manager, "AddCoins", {}, "menu_coins");
  button(e, "Featured", main, manager, "openInsert", {}, "menu_advert");
  button(e, "AdvertPlacement", main, manager, "ChangeState", 6, "menu_advert_slot");
  button(e, "Privacy", main, manager, "clickYS", {}, "menu_privacy");
  button(e, "MoreGames", main, manager, "MoreGames", {}, "menu_more");
  button(e, "MoreGame", main, manager, "moreGame", {}, "menu_more");
  button(e, "RateUs", main, manager, "Rateus", {}, "menu_rate");

  eng::GameObject* escape = menu.hiddenPanel(e, "QuitDialog");
  button(e, "Yes", escape, manager, "yes", {}, "menu_yes");
  eng::Button* no = button(e, "No", escape, manager, "No", {}, "menu_no");
  no->addBinding(menu.switcher, "Swape", eng::Arg(escape));
  eng::Button* quit = button(e, "Quit", main, manager, "MainQuit", {}, "menu_quit");
  quit->addBinding(menu.opener, "Open", eng::Arg(escape));
  manager->escape = escape;
}

void serviceButtons(eng::Engine& e, MenuParts& menu) {
  eng::GameObject* row = panel(e, "ServiceButtons", menu.canvas);
  struct Service {
    const char* name;
    ButtonMgr::BTN role;
    const char* operation;
    const char* caption;
    const char* twin;  // the main panel's own button of that role, hidden where this one shows
  };
  const Service services[] = {
      {"ServiceExit", ButtonMgr::BTN::EXIT, "exit", "menu_quit", "MainPanel/Quit"},
      {"ServicePrivacy", ButtonMgr::BTN::YINSI, "clickYS", "menu_privacy", nullptr},
      {"ServiceMore", ButtonMgr::BTN::MOREGAME, "more", "menu_more", nullptr},
      {"ServiceSupport", ButtonMgr::BTN::KEFU, "clickYS", "menu_service", nullptr},
      {"ServiceLanguage", ButtonMgr::BTN::LANG, "changeLang", "menu_language", "MainPanel/Language"},
      {"ServiceAdvert", ButtonMgr::BTN::REWARD, "clickReward", "menu_test_advert", nullptr},
  };
  for (const Service& s : services) {
    eng::GameObject* o = panel(e, s.name, row);
    auto* mgr = o->AddComponent<ButtonMgr>();
    mgr->name = s.role;
    if (s.twin) {
      mgr->twin = menu.canvas->FindChild(s.twin);
      if (!mgr->twin) eng::Debug::LogError(std::string("Main menu: no button ") + s.twin + " for " + s.name + " to stand in for");
    }
    o->AddComponent<eng::Image>()->sprite = eng::makePicture("button");
    o->AddComponent<eng::Button>()->addBinding(mgr, s.operation);
    localizedLabel(e, "Caption", o, s.caption);
  }
  // The age badge: a picture and a caption the bridge's age fills in.
  eng::GameObject* age = panel(e, "ServiceAge", row);
  age->AddComponent<ButtonMgr>()->name = ButtonMgr::BTN::AGE;
  picture(e, "img", age, "age8");
  label(e, "Text", age, "18+");  // shown instead of the picture from 18 on
}

// Builds two separate controls: a pair of buttons for effects and music, run by MusicManager1, and
// a volume switch run by MusicManager. The audio source, the playlist and the first pair's manager
// share one object.
void soundSwitches(eng::Engine& e, MenuParts& menu) {
  eng::GameObject* sound = panel(e, "SoundSwitches", menu.canvas);
  auto* music = sound->AddComponent<eng::AudioSource>();
  // Two tunes in turn: the switch starts the first, the playlist follows with the second.
  const eng::AudioClipRef tunes[] = {eng::makeClip("menu_music", 60.0f), eng::makeClip("menu_music_two", 75.0f)};
  // This clip and the playlist's starting number below belong together: the source holds tune 0,
  // so the playlist has to go on with tune 1.
  music->clip = tunes[0];
  auto* playlist = sound->AddComponent<Soundtracks>();
  playlist->clips.assign(std::begin(tunes), std::end(tunes));
  // Counts from zero into clips, so 1 is "menu_music_two". With 0 the first tune would come round
  // twice before the second was heard.
  playlist->no = 1;
  auto* switches = sound->AddComponent<MusicManager1>();
  sound->AddComponent<EffectVolume>();
  eng::Button* soundButton = button(e, "SoundButton", sound, switches, "SoundOnOff", {}, "menu_sound");
  const eng::Vec4 on{0.2f, 0.8f, 0.2f, 1.0f}, off{0.8f, 0.2f, 0.2f, 1.0f};
  // Both lamps, green and red, sit on the same button and neither is switched off here. Which one
  // shows is up to the component that holds them.
  switches->SoundOn = indicator(e, "SoundOn", soundButton->gameObject(), on);
  switches->SoundOff = indicator(e, "SoundOff", soundButton->gameObject(), off);
  eng::Button* musicButton = button(e, "MusicButton", sound, switches, "MusicOnOff", {}, "menu_music");
  switches->MusicOn = indicator(e, "MusicOn", musicButton->gameObject(), on);
  switches->MusicOff = indicator(e, "MusicOff", musicButton->gameObject(), off);

  eng::GameObject* volume = panel(e, "VolumeSwitch", menu.canvas);
  auto* volumeSwitch = volume->AddComponent<MusicManager>();
  // The two buttons call the same operation and differ only in the number they send: 0 from
  // VolumeOn, 1 from VolumeOff. The number follows the button's place in the pair and is easily
  // misread as an on flag.
  volumeSwitch->music_on = button(e, "VolumeOn", volume, volumeSwitch, "setMusic", 0, "menu_on")->gameObject();
  volumeSwitch->music_off = button(e, "VolumeOff", volume, volumeSwitch, "setMusic", 1, "menu_off")->gameObject();
}

// The wallet component sits on the panel and is handed its number label and the two answer
// buttons, since it has no other link to them from here.
void coinWallet(eng::Engine& e, MenuParts& menu) {
  eng::GameObject* coins = panel(e, "Coins", menu.canvas);
  auto* wallet = coins->AddComponent<ScoreManager>();
  wallet->scoreText = label(e, "CoinsText", coins, "0");
  button(e, "GetCoins", coins, wallet, "clickGetCoin", {}, "menu_coins");
  wallet->yes_btn = button(e, "WatchYes", coins, wallet, "yes", {}, "menu_watch")->gameObject();
  wallet->no_btn = button(e, "WatchNo", coins, wallet, "no", {}, "menu_no_thanks")->gameObject();
}

// The panel's opening clip shows its close button a few seconds in, so an offer can always be
// declined without watching.
void opensWithLateClose(eng::GameObject* p, eng::Component* offer, eng::GameObject* close) {
  auto* clip = p->AddComponent<OpeningAnimation>();
  clip->target = offer;
  // Both callers also put this button on the hidden list, so it is already off when the build ends
  // and the clip is what brings it up.
  clip->hiddenAtStart = close;
}

// Shared by the day, night and mode offers, whose components all derive from RewardUnlockPanel.
// The operation differs for each, because each type has its own name for the unlock click.
void unlockPanel(eng::Engine& e, MenuParts& menu, RewardUnlockPanel* unlock, eng::GameObject* p, const char* operation,
                 const char* caption, int state) {
  unlock->state = state;
  localizedLabel(e, "Offer", p, caption);
  button(e, "Watch", p, unlock, operation, {}, "menu_watch");
  eng::Button* close = button(e, "BtnClose", p, unlock, "Close", {}, "close");
  unlock->BtnClose = close->gameObject();
  // Only the close button is listed here, not the panel. The caller decides about the panel by how
  // it makes it: the day and night offers come from panel and stay up, the mode offer comes from
  // hiddenPanel and starts closed.
  menu.hidden.push_back(close->gameObject());
  opensWithLateClose(p, unlock, close->gameObject());
}

void modeChoice(eng::Engine& e, MenuParts& menu, eng::GameObject* modePanel, MenuManager* manager) {
  auto* day = barScreen<LockingManagementModren>(e, menu, "DayLevels", kModernLevels, "Jungle", true);
  auto* night = barScreen<LockingManagementModrenNight>(e, menu, "NightLevels", kModernLevels, "Jungle1", true);
  auto* ancient = barScreen<LockingManagementAncient>(e, menu, "AncientLevels", kModernLevels, "Jungle", false);
  auto* desert = mapScreen<LockingManagementDesert>(e, menu, "DesertLevels", "LoadDesertLevel");
  auto* jungle = mapScreen<LockingManagementJungle>(e, menu, "JungleLevels", "LoadJungleLevel");
  auto* mountain = mapScreen<LockingManagementMountain>(e, menu, "MountainLevels", "LoadMountainLevel");
  for (eng::Component* modern : {static_cast<eng::Component*>(day), static_cast<eng::Component*>(night)}) {
    button(e, "UnlockAll", modern->gameObject(), modern, "clickUnlockLevel", {}, "level_unlock_all");
    button(e, "Featured", modern->gameObject(), modern, "openInsert", {}, "menu_advert");
  }
  manager->Level = day->gameObject();

  // The day and night unlock panels come up over their level lists until they are earned.
  eng::GameObject* dayOffer = panel(e, "DayUnlockPanel", day->gameObject());
  unlockPanel(e, menu, dayOffer->AddComponent<RewardDayLevelPanel>(), dayOffer, "ClickUnlockDay", "unlock_day", 7);
  eng::GameObject* nightOffer = panel(e, "NightUnlockPanel", night->gameObject());
  unlockPanel(e, menu, nightOffer->AddComponent<RewardNightLevelPanel>(), nightOffer, "ClickUnlockNight", "unlock_night", 7);

  // Day and night map groups, switched by GameMode; the ancient mode sits behind the mode lock.
  eng::GameObject* dayMaps = panel(e, "Jurassicday", modePanel);
  button(e, "ModernDay", dayMaps, menu.opener, "Open", eng::Arg(day->gameObject()), "mode_day");
  button(e, "ModernNight", dayMaps, menu.opener, "Open", eng::Arg(night->gameObject()), "mode_night");
  eng::GameObject* ancientEntry = panel(e, "AncientEntry", dayMaps);
  button(e, "Ancient", ancientEntry, menu.opener, "Open", eng::Arg(ancient->gameObject()), "mode_ancient");
  eng::GameObject* modeLock = picture(e, "ModeLock", ancientEntry, "lock")->gameObject();
  eng::GameObject* modeOffer = menu.hiddenPanel(e, "ModeUnlockPanel");
  auto* modeUnlock = modeOffer->AddComponent<RewardModePanel>();
  modeUnlock->ModeLock = modeLock;
  unlockPanel(e, menu, modeUnlock, modeOffer, "ClickUnlockMode", "unlock_mode", 7);
  button(e, "WatchAgain", modeOffer, modeUnlock, "ClickUnlockMode_1", {}, "menu_watch");
  button(e, "OpenModeOffer", modeLock, menu.opener, "Open", eng::Arg(modeOffer), "mode_locked");

  eng::GameObject* nightMaps = panel(e, "JurassicNight", modePanel);
  menu.hidden.push_back(nightMaps);
  button(e, "Desert", nightMaps, menu.opener, "Open", eng::Arg(desert->gameObject()), "mode_desert");
  button(e, "JungleMap", nightMaps, menu.opener, "Open", eng::Arg(jungle->gameObject()), "mode_jungle");
  button(e, "MountainMap", nightMaps, menu.opener, "Open", eng::Arg(mountain->gameObject()), "mode_mountain");

  auto* groups = modePanel->AddComponent<GameMode>();
  groups->btnGO = button(e, "SwitchMaps", modePanel, nullptr, "", {}, "menu_switch_maps");
  groups->target = groups->btnGO->gameObject()->GetComponent<eng::RectTransform>();
  // The caption is the switch's own: it writes it on every press, in either language.
  groups->text = label(e, "MapsCaption", modePanel, "前往森林");
  groups->image = picture(e, "MapsBackground", modePanel, "2");
  groups->Jurassicday = dayMaps;
  groups->JurassicNight = nightMaps;

  eng::GameObject* carousel = panel(e, "MapCarousel", modePanel);
  auto* slider = carousel->AddComponent<SliderMenu>();
  slider->btnPlain = button(e, "Plain", carousel, nullptr, "", {}, "menu_plain");
  slider->rect = slider->btnPlain->gameObject()->GetComponent<eng::RectTransform>();
  slider->textPlain = label(e, "PlainCaption", carousel);
  // The map pictures carry their names in writing: each has an English variant.
  for (const char* map : {"map_forest", "map_plain", "map_snow"})
    slider->listPlain.emplace_back(withLanguageVariant(picture(e, map, carousel, map))->gameObject());
  slider->jiliObj = picture(e, "Reward", carousel, "gift")->gameObject();

  eng::GameObject* areas = panel(e, "Areas", modePanel);
  auto* env = areas->AddComponent<EnvLocking>();
  env->JungleLocked = picture(e, "JungleLocked", areas, "jungle_locked")->gameObject();
  env->JungleUnlocked = picture(e, "JungleUnlocked", areas, "jungle_open")->gameObject();
  env->MountLocked = picture(e, "MountLocked", areas, "mountain_locked")->gameObject();
  env->MountUnlocked = picture(e, "MountUnlocked", areas, "mountain_open")->gameObject();
  env->setStringValue1 = kJungleAreaKey;
  env->setStringValue2 = kMountainAreaKey;

  button(e, "Back", modePanel, menu.opener, "Close", eng::Arg(modePanel), "menu_back");
  auto* returning = object(e, "RewardManager")->AddComponent<RewardManager>();
  returning->ModePanel = modePanel;
  returning->ModeLock = modeLock;
}

void rewardPanel(eng::Engine& e, MenuParts& menu) {
  // Active in the scene: the panel hides itself until the gift button asks for it.
  eng::GameObject* p = panel(e, "RewardPanel", menu.canvas);
  auto* reward = p->AddComponent<RewardPanel>();
  reward->state = 7;
  button(e, "Coins", p, reward, "ClickRewardCoins", {}, "reward_coins");
  button(e, "DoubleCoins", p, reward, "ClickRewardDoubleCoins", {}, "reward_double");
  eng::Button* close = button(e, "BtnClose", p, reward, "Close", {}, "close");
  reward->BtnClose = close->gameObject();
  // Only the close button is listed. Listing the panel too would switch it off before its own
  // component had woken and hidden it.
  menu.hidden.push_back(close->gameObject());
  opensWithLateClose(p, reward, close->gameObject());
  // The gift button hangs on the canvas, outside the panel it opens; as a child of the panel it
  // would be hidden along with it.
  button(e, "Gift", menu.canvas, reward, "ShowRewardPanel", {}, "menu_gift");
}

// Option is added last, when the image and the button are already on the object. No operation is
// bound here, in contrast to the control schemes and the lens flares, which bind Check.
template <class Option>
void qualityOption(eng::Engine& e, eng::GameObject* p, const char* name, const char* caption) {
  eng::GameObject* o = panel(e, name, p);
  o->AddComponent<eng::Image>()->sprite = eng::makePicture("option_off");
  o->AddComponent<eng::Button>();
  o->AddComponent<Option>()->onSprite = eng::makePicture("option_on");
  localizedLabel(e, "Caption", o, caption);
}


// The look sensitivity slider and the invert-look toggle, kept in the store.
void lookRows(eng::Engine& e, eng::GameObject* options) {
  auto* look = options->AddComponent<LookOptions>();
  eng::GameObject* sensitivity = panel(e, "SensitivitySlider", options);
  look->sensitivitySlider = sensitivity->AddComponent<eng::Slider>();
  // Both ends of the range come from LookSettings, so a changed limit reaches the slider without
  // an edit here.
  look->sensitivitySlider->minValue = LookSettings::kMinSensitivity;
  look->sensitivitySlider->maxValue = LookSettings::kMaxSensitivity;
  localizedLabel(e, "Caption", sensitivity, "option_sensitivity");
  // One caption for the name and the state: "Invert look  Off".
  eng::Button* invert = button(e, "InvertLookToggle", options, look, "ToggleInvertLook", {}, "");
  look->invertState = label(e, "Text", invert->gameObject(), "");
}

void optionsScreen(eng::Engine& e, MenuParts& menu, MenuManager* manager) {
  eng::GameObject* options = menu.hiddenPanel(e, "OptionsPanel");
  manager->setting = options;
  // The caption key also serves as the object's name, so renaming a text key renames the object as
  // well.
  const std::pair<const char*, ControllerType::controllerType> schemes[] = {
      {"option_keypad", ControllerType::controllerType::keypad},
      {"option_tilt", ControllerType::controllerType::accelerometer}};
  for (const auto& [caption, scheme] : schemes) {
    eng::GameObject* o = panel(e, caption, options);
    o->AddComponent<eng::Image>()->sprite = eng::makePicture("option_off");
    auto* choice = o->AddComponent<ControllerType>();
    choice->_controllerType = scheme;
    choice->enabledTexture = eng::makePicture("option_on");
    o->AddComponent<eng::Button>()->addBinding(choice, "Check");
    localizedLabel(e, "Caption", o, caption);
  }
  qualityOption<GraphicsHigh>(e, options, "High", "option_high");
  qualityOption<GraphicsMedium>(e, options, "Medium", "option_medium");
  qualityOption<GraphicsLow>(e, options, "Low", "option_low");
  eng::GameObject* flares = panel(e, "LensFlares", options);
  flares->AddComponent<eng::Image>()->sprite = eng::makePicture("option_off");
  auto* flareSwitch = flares->AddComponent<GraphicsLensFlares>();
  flareSwitch->onSprite = eng::makePicture("option_on");
  flares->AddComponent<eng::Button>()->addBinding(flareSwitch, "Check");
  localizedLabel(e, "Caption", flares, "option_flares");
  lookRows(e, options);

  eng::GameObject* language = panel(e, "LanguageDropdown", options);
  localizedLabel(e, "Caption", language, "option_language");
  auto* dropdown = language->AddComponent<eng::Dropdown>();
  // The entries follow the order of kLanguages, so the number of the chosen entry is also its
  // index in that table. Sorting or filtering them here would select the wrong language.
  for (std::string_view name : SelectLanguage::kLanguages) dropdown->options.emplace_back(name);
  auto* select = language->AddComponent<SelectLanguage>();
  select->D = dropdown;
  // The binding carries no argument of its own; the component has the dropdown in D, which is set
  // just before.
  dropdown->addBinding(select, "languageSelect");

  eng::GameObject* effects = panel(e, "EffectVolumeSlider", options);
  // No pointer joins these two: they belong together by sharing one object, and the slider is
  // added first so that it is there for the other to find.
  effects->AddComponent<eng::Slider>();
  effects->AddComponent<EffectVolumeSlider>();
  localizedLabel(e, "Caption", effects, "option_effect_volume");

  // Closes through the switcher, as No does in the quit dialog, so the press is still seen before
  // the panel goes.
  button(e, "Back", options, menu.switcher, "Swape", eng::Arg(options), "menu_back");
  // Its switches write their defaults at creation, on the first visit to the menu.
  menu.wakeThenHide(options);
  button(e, "Options", menu.canvas, menu.opener, "Open", eng::Arg(options), "menu_options");
}

// The option buttons' two pictures as two faces: off a secondary face, on the pressed main-action
// face, so the chosen option stands out.
eng::PictureRef tinted(const char* name, const eng::Vec4& colour) {
  auto picture = std::make_shared<eng::Picture>();
  picture->name = name;
  picture->tint = colour;
  return picture;
}

void tintOptionPictures(eng::GameObject* options) {
  if (!options) return;
  const eng::ui::Theme& theme = screenTheme();
  const eng::PictureRef off = tinted("option_off", theme.colour("secondary")), on = tinted("option_on", theme.colour("primaryPressed"));
  for (eng::GameObject* o : options->children()) {
    auto* image = o->GetComponent<eng::Image>();
    if (!image || !image->sprite || image->sprite->name != "option_off") continue;
    image->sprite = off;
    image->color = eng::Vec4(1.0f);
    if (auto* c = o->GetComponent<ControllerType>()) c->enabledTexture = on;
    if (auto* c = o->GetComponent<GraphicsHigh>()) c->onSprite = on;
    if (auto* c = o->GetComponent<GraphicsMedium>()) c->onSprite = on;
    if (auto* c = o->GetComponent<GraphicsLow>()) c->onSprite = on;
    if (auto* c = o->GetComponent<GraphicsLensFlares>()) c->onSprite = on;
  }
}

// What the menu's screen shows beyond its file: the options' two faces, the first night level's
// video lock and the test advert button.
void menuViewRules(eng::Engine& e, eng::GameObject* canvas) {
  tintOptionPictures(screenWidget(canvas, "OptionsPanel"));
  auto* rules = canvas->GetComponent<ViewRules>();
  if (!rules) rules = canvas->AddComponent<ViewRules>();
  // The first night level opens through a video: until then it looks locked and shows the badge.
  const std::string key = keys::levelKey(keys::MMLN, 1);
  rules->add(screenWidget(canvas, "NightLevels/Level1/VideoLock"), [&e, key] { return e.prefs().GetInt(key) != 1; });
  // The test advert button only in the bridge's test mode.
  rules->hideUnless(screenWidget(canvas, "ServiceButtons/ServiceAdvert"), [] { return Constant::get() && Constant::get()->isTest; });
}

}  // namespace

void buildMainMenu(eng::Engine& e) {
  // Framed so that the statue stands right of the menu's button column.
  eng::GameObject* cam = object(e, "Main Camera", nullptr, eng::Vec3(-2.5f, 1.5f, -6.0f));
  cam->setTag("MainCamera");
  cam->AddComponent<eng::Camera>();
  cam->AddComponent<eng::AudioListener>();
  eng::GameObject* sun = object(e, "Sun");
  sun->AddComponent<eng::Light>()->type = eng::LightType::Directional;
  sun->transform().setLocalEulerAngles(eng::Vec3(50.0f, -30.0f, 0.0f));
  shape(e, "Stage", eng::PrimitiveShape::Cylinder, eng::Vec3(0.0f), eng::Vec3(4.0f, 0.2f, 4.0f), {0.4f, 0.35f, 0.3f, 1.0f});
  // The statue shows its side, turned a little towards the camera.
  eng::GameObject* statue = shape(e, "DinoStatue", eng::PrimitiveShape::Box, eng::Vec3(0.0f, 0.1f, 0.0f),
                                  eng::Vec3(1.0f), {1.0f, 1.0f, 1.0f, 1.0f});
  statue->transform().setLocalEulerAngles(eng::Vec3(0.0f, 125.0f, 0.0f));
  statue->GetComponent<eng::MeshRenderer>()->setModel(eng::assetPath("models/statue.glb"));

  MenuParts menu;
  menu.canvas = panel(e, "Canvas");
  menu.canvas->AddComponent<eng::Canvas>();
  menu.opener = menu.canvas->AddComponent<PanelOpener>();
  menu.switcher = menu.canvas->AddComponent<PanelSwitching>();

  eng::GameObject* managerObject = object(e, "MenuManager");
  auto* manager = managerObject->AddComponent<MenuManager>();
  eng::Image* bar = nullptr;
  eng::Text* caption = nullptr;
  manager->loadingSplash = loadingOverlay(e, menu.canvas, bar, caption);
  menu.hidden.push_back(manager->loadingSplash.get());
  manager->chekConnection = menu.hiddenPanel(e, "CheckConnection");

  eng::GameObject* modePanel = menu.hiddenPanel(e, "ModePanel");
  mainButtons(e, menu, manager, modePanel);
  serviceButtons(e, menu);
  soundSwitches(e, menu);
  coinWallet(e, menu);
  modeChoice(e, menu, modePanel, manager);
  rewardPanel(e, menu);
  optionsScreen(e, menu, manager);

  buildScreen(menu.canvas, "main_menu");
  menuViewRules(e, menu.canvas);
  for (eng::GameObject* p : menu.hidden)
    if (menu.switchedOffAfterBuild(p)) p->SetActive(false);
}

}  // namespace content
