// The template's menus: the main menu's panel stack, sound key, coins and stage start, the
// in-game pause toggle, the vehicle reset and the way back, the choice buttons and the HUD marker.
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shared/Soundtracks.h"
#include "vehicle/MenuHandlerGameplay.h"
#include "vehicle/MenuHandlerMainMenu.h"
#include "vehicle/SceneVehicleSpawner.h"
#include "vehicle/SelectCar.h"
#include "vehicle/SelectScene.h"
#include "vehicle/Showroom.h"
#include "vehicle/Viewport.h"
#include "vehicle_fixture.h"

using namespace eng;

namespace {

// Shared set-up for the main menu tests. The constructor seeds preferences, registers the menu
// scene and a stage, starts the first scene and runs one frame, so a test begins with the menu
// already started. The members are filled by build, not by the constructor itself.
struct MainMenu {
  Engine engine;
  MenuHandlerMainMenu* menu = nullptr;
  Text* coins = nullptr;
  Image* soundButton = nullptr;
  PictureRef on = makePicture("sound on"), off = makePicture("sound off");
  // The nine exclusive panels, in the order in which build creates them; tests pick a panel by
  // this position, so reordering the list there changes what an index means.
  std::vector<GameObject*> stack;

  // The hook runs once the engine exists but before any scene is built, because the menu reads its
  // stored coins and sound when it starts. Values written after construction would miss that first
  // read.
  explicit MainMenu(std::function<void(PreferenceStore&)> stored = {}) {
    Debug::clear();
    if (stored) stored(engine.prefs());
    // This scene is registered first so that StartFirstScene opens it. The lambda keeps this, so
    // the fixture must stay where it is for as long as its engine may load the scene.
    engine.scenes().addScene("VehicleMenu", [this](Engine& e) { build(e); });
    engine.scenes().addScene("Arena", [](Engine& e) { e.CreateObject("Arena Ground"); });
    engine.StartFirstScene();
    engine.Frame();
  }
  void build(Engine& e) {
    // The builder runs on every load of the menu scene. Without clearing, a second load would
    // leave the previous load's panels at the front and shift the indices.
    stack.clear();
    GameObject* holder = e.CreateObject("Menu");
    menu = holder->AddComponent<MenuHandlerMainMenu>();
    coins = e.CreateObject("Coins")->AddComponent<Text>();
    menu->coinsLabel = coins;
    soundButton = e.CreateObject("Sound")->AddComponent<Image>();
    menu->soundSprite = soundButton;
    menu->soundsONSprite = on;
    menu->soundsOFFSprite = off;
    // Taking the addresses lets one loop create a panel and store it in the menu's own field. The
    // braced list needs all its entries to have one pointer type, so a field of another type
    // cannot simply be added.
    for (auto* field : {&menu->entranceMenu, &menu->optionsMenu, &menu->graphicsMenu, &menu->gameTypeMenu,
                        &menu->selectVehicleMenu, &menu->freeRideStagesMenu, &menu->parkingStagesMenu,
                        &menu->getCoinsMenu, &menu->loadingMenu}) {
      GameObject* panel = e.CreateObject("Panel");
      *field = panel;
      stack.push_back(panel);
    }
    // These two stay out of the stack on purpose: EnableMenu is expected to leave the background
    // as it is, and the showroom has its own switch.
    menu->backgroundMenu = e.CreateObject("Background");
    menu->showroom = e.CreateObject("Showroom Panel");
  }
};

// The default of -1 tells a key that was created as 0 or 1 from one that is missing. The odd
// volume of 0.4 shows that creating the sound key as 1 does not also set the listener to 1.
TEST(VehicleMainMenu, AFirstRunCreatesCoinsAndSoundWithoutTouchingTheVolume) {
  MainMenu scene([](PreferenceStore&) { AudioListener::setVolume(0.4f); });  // a fresh run resets it first
  EXPECT_EQ(scene.engine.prefs().GetInt("PlayerCoins", -1), 0);
  EXPECT_EQ(scene.engine.prefs().GetInt("PlayerVolume", -1), 1);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
  EXPECT_EQ(scene.soundButton->sprite, nullptr) << "the picture is left as the scene has it";
  EXPECT_TRUE(scene.menu->soundsOn);
  EXPECT_EQ(scene.coins->text, "0");
  EXPECT_FLOAT_EQ(scene.engine.time().timeScale, 1.0f);
}

// A stored 0 is applied during start, unlike the missing key of a first run. Each press then has
// to move the key, the listener volume and the picture together; the second press proves that it
// is a toggle and not just a way to switch on.
TEST(VehicleMainMenu, AStoredSilenceStartsSilentAndOnePressTurnsSoundOn) {
  MainMenu scene([](PreferenceStore& p) { p.SetInt("PlayerVolume", 0); });
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_EQ(scene.soundButton->sprite, scene.off);
  EXPECT_FALSE(scene.menu->soundsOn);
  scene.menu->EnableSound();
  EXPECT_EQ(scene.engine.prefs().GetInt("PlayerVolume"), 1);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_EQ(scene.soundButton->sprite, scene.on);
  scene.menu->EnableSound();
  EXPECT_EQ(scene.engine.prefs().GetInt("PlayerVolume"), 0);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
}

TEST(VehicleMainMenu, ShowsExactlyOnePanelOfTheStack) {
  MainMenu scene;
  // Index 4 is selectVehicleMenu. A panel from the middle of the list shows that panels both
  // before and after the chosen one are closed.
  scene.menu->EnableMenu(scene.stack[4]);
  for (std::size_t i = 0; i < scene.stack.size(); ++i) EXPECT_EQ(scene.stack[i]->activeSelf(), i == 4) << i;
  EXPECT_TRUE(scene.menu->backgroundMenu->activeSelf()) << "the background is not part of the stack";
  scene.menu->DisableBackground();
  EXPECT_FALSE(scene.menu->backgroundMenu->activeSelf());
}

// Opening graphics over options must close the options panel and also clear its flag. If the flag
// stayed set, it would disagree with what is on screen. The second GraphicsMenu call closes the
// panel again.
TEST(VehicleMainMenu, OptionsAndGraphicsAreNeverOpenTogether) {
  MainMenu scene;
  scene.menu->OptionsMenu();
  EXPECT_TRUE(scene.menu->optionsMenu->activeSelf());
  scene.menu->GraphicsMenu();
  EXPECT_TRUE(scene.menu->graphicsMenu->activeSelf());
  EXPECT_FALSE(scene.menu->optionsMenu->activeSelf());
  EXPECT_FALSE(scene.menu->optionsMenuOn);
  scene.menu->GraphicsMenu();
  EXPECT_FALSE(scene.menu->graphicsMenu->activeSelf());
  EXPECT_FALSE(scene.menu->graphicsMenuOn);
}

// A successful reward takes 200 to 200 + 1500 = 1700, while a failed one leaves 200. The
// preference is checked straight after the call, but the label only after another frame.
TEST(VehicleMainMenu, AWatchedRewardPaysFifteenHundredCoins) {
  struct Case {
    bool successful;
    int after;
  };
  for (Case c : {Case{false, 200}, Case{true, 1700}}) {
    MainMenu scene([](PreferenceStore& p) { p.SetInt("PlayerCoins", 200); });
    scene.menu->EarnVirtualItem(c.successful);
    EXPECT_EQ(scene.engine.prefs().GetInt("PlayerCoins"), c.after);
    scene.engine.Frame();
    EXPECT_EQ(scene.coins->text, std::to_string(c.after)) << "the label follows the balance";
  }
}

// Selecting stores a name without checking it here; the refusal shows when the stage is started.
// The frame after each StartScene gives a requested load the chance to happen, so the first half
// proves that none was pending.
TEST(VehicleMainMenu, StartsTheStoredStageAndRefusesAnUnknownOne) {
  MainMenu scene;
  scene.menu->SelectScene("Nowhere");
  scene.menu->StartScene();
  scene.engine.Frame();
  EXPECT_EQ(scene.engine.scenes().activeSceneName(), "VehicleMenu") << "the menu stays";
  EXPECT_FALSE(Debug::lines().empty());
  EXPECT_EQ(Debug::lines().back().level, LogLevel::Error);
  scene.menu->SelectScene("Arena");
  scene.menu->StartScene();
  scene.engine.Frame();
  EXPECT_EQ(scene.engine.scenes().activeSceneName(), "Arena");
}

// The three buttons map to levels 0, 3 and 5, so they are not consecutive and cannot be replaced
// by a simple count.
TEST(VehicleMainMenu, GraphicsButtonsPickQualityLevels) {
  MainMenu scene;
  scene.menu->LowGraphics();
  EXPECT_EQ(scene.engine.app().qualityLevel(), 0);
  scene.menu->MedGraphics();
  EXPECT_EQ(scene.engine.app().qualityLevel(), 3);
  scene.menu->HighGraphics();
  EXPECT_EQ(scene.engine.app().qualityLevel(), 5);
  scene.menu->Exit();
  EXPECT_TRUE(scene.engine.app().quitRequested());
}

// Builds its own scene because the showroom needs registered vehicles and a VehicleList, which the
// MainMenu fixture does not have.
TEST(VehicleMainMenu, TheChoiceButtonsStoreVehicleAndStage) {
  Engine engine;
  vehicletest::registerVehicles(engine);
  SelectCar* select = nullptr;
  SelectScene* stage = nullptr;
  Showroom* showroom = nullptr;
  MenuHandlerMainMenu* menu = nullptr;
  engine.Build([&](Engine& e) {
    e.CreateObject("Vehicles")->AddComponent<VehicleList>();
    menu = e.CreateObject("Menu")->AddComponent<MenuHandlerMainMenu>();
    menu->showroom = e.CreateObject("Showroom Panel");
    // Starts closed so that ShowroomMenu, which works as a switch, opens the panel.
    menu->showroom->SetActive(false);
    showroom = e.CreateObject("Showroom")->AddComponent<Showroom>();
    select = e.CreateObject("Select")->AddComponent<SelectCar>();
    stage = e.CreateObject("Highway Button")->AddComponent<SelectScene>();
    stage->sceneName = "Town_Highway";
  });
  // Forty frames at 60 per second are about 0.67 s, longer than the showroom's half-second
  // cooldown.
  engine.RunFrames(40);
  menu->ShowroomMenu();
  EXPECT_TRUE(menu->showroomMenuOn);
  EXPECT_NE(engine.FindWithTag("Player"), nullptr) << "opening the showroom shows a vehicle";
  // The index is set directly instead of through the browse buttons, so what SelectedCar stores
  // must come from the showroom's current index.
  showroom->carIndex = 6;
  select->SelectedCar();
  stage->OnClick();
  EXPECT_EQ(engine.prefs().GetInt("CarIndex"), 6);
  EXPECT_EQ(engine.prefs().GetString("SceneIndex"), "Town_Highway");
  // A button that nobody has configured keeps this placeholder text as its stage name.
  EXPECT_EQ(SelectScene().sceneName, "Scene Name");
}

// Shared set-up for the in-game menu: a stage holding the menu, a vehicle with a sound, music and
// a start point, plus a first scene to return to.
struct Driving {
  Engine engine;
  MenuHandlerGameplay* menu = nullptr;
  GameObject *options = nullptr, *car = nullptr, *spawn = nullptr;
  AudioSource *engineSound = nullptr, *music = nullptr;

  // A negative volume leaves the key absent, which is a different case from a stored 0. The value
  // is written before the stage loads because the menu takes up the setting at its start.
  explicit Driving(int volume = -1) {
    Debug::clear();
    if (volume >= 0) engine.prefs().SetInt("PlayerVolume", volume);
    engine.scenes().addScene("VehicleMenu", [](Engine& e) { e.CreateObject("Menu"); });
    engine.scenes().addScene("Town", [this](Engine& e) { build(e); });
    // Loads the stage by its index, so the menu scene at index 0 is never entered first. This
    // counts as the first load in loadsDone.
    engine.scenes().switchNow(1);
    engine.Frame();
  }
  void build(Engine& e) {
    menu = e.CreateObject("Gameplay Menu")->AddComponent<MenuHandlerGameplay>();
    // Stands in for the advert: each call creates a plain object whose name adverts can count.
    menu->admob = [](Engine& en) { return en.CreateObject("Advert"); };
    options = e.CreateObject("Options");
    options->SetActive(false);
    menu->optionsMenu = options;
    car = vehicletest::makeTestVehicle(e, "Travis");
    // Placed far from the spawn point at (1, 0.5, 2), so a reset that did nothing could not pass
    // by chance.
    car->transform().setPosition(Vec3(300.0f, 4.0f, 90.0f));
    engineSound = car->AddComponent<AudioSource>();
    GameObject* radio = e.CreateObject("Music");
    music = radio->AddComponent<AudioSource>();
    // Of the two sources, only this one shares its object with a Soundtracks component, and it is
    // the one expected to play on during a pause.
    radio->AddComponent<Soundtracks>()->clips = {makeClip("song", 100.0f)};
    spawn = e.CreateObject("Spawn");
    spawn->transform().setPosition(Vec3(1.0f, 0.5f, 2.0f));
    spawn->AddComponent<SceneVehicleSpawner>()->_gameType = SceneVehicleSpawner::GameType::arenaMode;
  }
  std::size_t adverts() {
    std::size_t n = 0;
    // The comparison yields 0 or 1 and is added directly. Objects that are no longer alive are
    // left out, even if the engine still lists them.
    for (GameObject* o : engine.allObjects()) n += o->name() == "Advert" && o->alive();
    return n;
  }
};

// The stage runs at a time scale of 1.2, so closing the options must restore that value. An advert
// is created on opening and again on closing, which is why the count goes from 1 to 2.
TEST(VehicleGameplayMenu, OptionsPauseTheEffectsButNotTheMusic) {
  Driving scene;
  EXPECT_FLOAT_EQ(scene.engine.time().timeScale, 1.2f);
  scene.menu->OptionsMenu();
  EXPECT_FLOAT_EQ(scene.engine.time().timeScale, 0.0f);
  EXPECT_TRUE(scene.options->activeSelf());
  EXPECT_FALSE(scene.engineSound->enabled());
  EXPECT_TRUE(scene.music->enabled()) << "background music plays on";
  EXPECT_EQ(scene.adverts(), 1u);
  scene.menu->OptionsMenu();
  EXPECT_FLOAT_EQ(scene.engine.time().timeScale, 1.2f) << "back to driving speed, not 1";
  EXPECT_FALSE(scene.options->activeSelf());
  EXPECT_TRUE(scene.engineSound->enabled());
  EXPECT_EQ(scene.adverts(), 2u);
}

// With no key the menu counts as having sound on, yet it must not write the key. The inner block
// ends the first engine before the second is created, so the two runs do not overlap.
TEST(VehicleGameplayMenu, FollowsTheStoredSoundKeyButNeverCreatesIt) {
  {
    Driving scene;
    EXPECT_FALSE(scene.engine.prefs().HasKey("PlayerVolume"));
    EXPECT_TRUE(scene.menu->soundsOn);
  }
  Driving silent(0);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_FALSE(silent.menu->soundsOn);
  silent.menu->EnableSound();
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_EQ(silent.engine.prefs().GetInt("PlayerVolume"), 1);
}

// The vehicle starts upside down and moving at 12 along z. Reset has to replace position and
// rotation but leave the velocity alone, so code that also stops the body would fail here.
TEST(VehicleGameplayMenu, ResetPutsTheVehicleAtTheStartStillMoving) {
  Driving scene;
  scene.car->transform().setRotation(eulerToQuat(Vec3(0.0f, 0.0f, 180.0f)));
  scene.car->GetComponent<Rigidbody>()->setVelocity(Vec3(0.0f, 0.0f, 12.0f));
  scene.menu->ResetCar();
  EXPECT_EQ(scene.car->transform().position(), Vec3(1.0f, 0.5f, 2.0f));
  // The dot product of two unit quaternions is the cosine of half the angle between them: the
  // 180-degree roll would give 0, an upright vehicle gives 1.
  EXPECT_NEAR(glm::dot(scene.car->transform().rotation(), Quat(1, 0, 0, 0)), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(scene.car->GetComponent<Rigidbody>()->velocity().z, 12.0f);
}

// Restart is recognised by the load count, since the active name is Town before and after: one
// load from the fixture and one from the restart make 2. Returning to the menu goes by index 0.
TEST(VehicleGameplayMenu, RestartReloadsTheStageAndMainMenuGoesToTheFirstScene) {
  Driving scene;
  scene.menu->RestartScene();
  scene.engine.Frame();
  EXPECT_EQ(scene.engine.scenes().activeSceneName(), "Town");
  EXPECT_EQ(scene.engine.scenes().loadsDone(), 2);
  scene.menu->MainMenu();
  scene.engine.Frame();
  EXPECT_EQ(scene.engine.scenes().activeSceneIndex(), 0);
}

// Viewport coordinates run from 0 to 1 from a corner, while the marker is placed from the canvas
// centre. Half the size is therefore taken off: on a width of 800, a viewport x of 0.75 gives 600
// - 400 = 200.
TEST(ScreenMarker, StaysOverTheVehicleRelativeToTheCanvasCentre) {
  Engine engine;
  Viewport* marker = nullptr;
  GameObject* car = nullptr;
  Camera* eye = nullptr;
  engine.Build([&](Engine& e) {
    MenuHandlerGameplay* menu = e.CreateObject("Gameplay Menu")->AddComponent<MenuHandlerGameplay>();
    GameObject* canvas = e.CreateObject("Gameplay Canvas");
    canvas->AddComponent<RectTransform>()->sizeDelta = Vec2(800.0f, 600.0f);
    menu->gameplayCanvas = canvas;
    GameObject* camObject = e.CreateObject("Main Camera");
    camObject->setTag("MainCamera");
    eye = camObject->AddComponent<Camera>();
    car = e.CreateObject("Car");
    car->setTag("Player");
    // Off centre to the right, so the later check for a positive x would catch a mirrored or
    // unshifted result that merely sat at the centre.
    car->transform().setPosition(Vec3(3.0f, 1.0f, 20.0f));
    GameObject* markerObject = e.CreateObject("Marker", canvas);
    markerObject->AddComponent<RectTransform>();
    marker = markerObject->AddComponent<Viewport>();
  });
  engine.Frame();
  const Vec3 v = eye->WorldToViewportPoint(car->transform().position());
  EXPECT_NEAR(marker->transform().localPosition().x, v.x * 800.0f - 400.0f, 1e-3f);
  EXPECT_NEAR(marker->transform().localPosition().y, v.y * 600.0f - 300.0f, 1e-3f);
  EXPECT_GT(marker->transform().localPosition().x, 0.0f) << "the car is right of the centre";
  EXPECT_EQ(marker->gameObject()->GetComponent<RectTransform>()->anchoredPosition,
            Vec2(marker->transform().localPosition())) << "the widget's rectangle moves with it";
}

}  // namespace
