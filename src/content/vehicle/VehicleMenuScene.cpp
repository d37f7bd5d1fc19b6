// The template's menu: the panel stack, the showroom with its turntable and colour lights, the
// coin label, the sound and graphics buttons, the stage buttons and the get-coins panel.
#include <string>

#include "content/vehicle/ModeButtonGate.h"
#include "content/vehicle/RoamKit.h"
#include "content/vehicle/TurntableRider.h"
#include "content/vehicle/VideoUnlock.h"
#include "content/vehicle/VehicleRoam.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LensFlareLayer.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/Constant.h"
#include "shell/GraphicsLensFlares.h"
#include "vehicle/LevelHandler.h"
#include "vehicle/LightsShowroom.h"
#include "vehicle/MenuHandlerMainMenu.h"
#include "vehicle/SelectCar.h"
#include "vehicle/SelectScene.h"
#include "vehicle/Showroom.h"
#include "vehicle/ShowroomHandler.h"
#include "vehicle/VehicleList.h"
#include "vehicle/rotateCar.h"

namespace roam {
namespace {

// Pairs a button's text with the scene it leads to. The game-type buttons borrow it for the text
// alone and leave scene null.
struct Stage {
  const char* caption;
  const char* scene;
};

// The hall is built before the menu panels exist, so showroom and handler go back through the
// reference parameters for buildVehicleMenu to bind to buttons and fill with panels.
void buildShowroomHall(eng::Engine& e, Showroom*& showroom, ShowroomHandler*& handler, eng::Camera*& camera) {
  eng::GameObject* hall = object(e, "Showroom Hall");
  shape(e, "Floor", eng::PrimitiveShape::Plane, eng::Vec3(0.0f), eng::Vec3(3.0f, 1.0f, 3.0f), eng::Vec4(0.12f, 0.12f, 0.14f, 1), hall);
  // The turntable turns, and the shown vehicle turns with it.
  eng::GameObject* turntable = object(e, "Turntable", hall);
  turntable->AddComponent<rotateCar>()->sensitivity = 0.3f;
  turntable->AddComponent<TurntableRider>();
  eng::GameObject* top = shape(e, "Table Top", eng::PrimitiveShape::Cylinder, eng::Vec3(0.0f, 0.05f, 0.0f),
                               eng::Vec3(7.0f, 0.05f, 7.0f), eng::Vec4(0.3f, 0.3f, 0.32f, 1), turntable);
  top->AddComponent<eng::BoxCollider>()->size = eng::Vec3(1.0f, 2.0f, 1.0f);
  // As a child of the turntable, the spot keeps its 150 degree heading relative to the table, not
  // to the hall.
  eng::GameObject* spot = object(e, "Vehicle Spot", turntable, eng::Vec3(0.0f, 0.2f, 0.0f));
  spot->transform().setLocalEulerAngles(eng::Vec3(0.0f, 150.0f, 0.0f));

  eng::GameObject* strips = shape(e, "Light Strips", eng::PrimitiveShape::Box, eng::Vec3(0.0f, 6.0f, 0.0f),
                                  eng::Vec3(10.0f, 0.2f, 0.4f), eng::Vec4(1.0f), hall);
  // The lamps inherit the strips' scale of 10 by 0.2 by 0.4, so x is divided by 10 first: -4
  // becomes -0.4 and lands back at -4 metres. The -0.5 in y becomes 0.1 below the centre, at the
  // strip's underside.
  for (float x : {-4.0f, 0.0f, 4.0f}) lamp(e, "Strip Lamp", strips, eng::Vec3(x * 0.1f, -0.5f, 0.0f), eng::Vec4(1.0f), 2.0f);
  auto* colours = hall->AddComponent<LightsShowroom>();
  colours->illuminMaterial = std::make_shared<eng::Material>("Showroom Strips");
  // The strips draw with the same material object that LightsShowroom holds, so a colour set
  // through illuminMaterial shows on them. Giving them a copy would break that link.
  strips->GetComponent<eng::MeshRenderer>()->setSharedMaterial(colours->illuminMaterial);
  // The three strip lamps are children of this object; the hall light added below is not.
  colours->lightsMain = strips;

  eng::Light* hallLight = lamp(e, "Hall Light", hall, eng::Vec3(0.0f, 5.0f, -4.0f), eng::Vec4(1.0f), 1.6f);
  hallLight->range = 25.0f;
  // The camera has no parent, so the turning table does not move it. Its position is set before
  // LookAt, which works out the rotation from where the camera stands.
  eng::GameObject* eye = object(e, "Showroom Camera", nullptr, eng::Vec3(0.0f, 2.6f, -9.0f));
  eye->setTag("MainCamera");
  eye->transform().LookAt(eng::Vec3(0.0f, 0.9f, 0.0f));
  camera = eye->AddComponent<eng::Camera>();
  camera->fieldOfView = 45.0f;
  eye->AddComponent<eng::LensFlareLayer>();
  eye->AddComponent<eng::AudioListener>();

  showroom = hall->AddComponent<Showroom>();
  showroom->spawnTransform = spot;
  handler = hall->AddComponent<ShowroomHandler>();
  // The position in this list is the vehicle index, so its order must follow the catalogue: index
  // 0 is free and index 8, the helicopter, costs 4000.
  handler->vehiclePrices.assign(kVehiclePrices.begin(), kVehiclePrices.end());
  // The helicopter cannot fly in the arena's dome; the monster truck and the helicopter are too
  // wide for the highway's lanes.
  handler->arenaForbiddenCarIDs = {static_cast<int>(VehicleList::Vehicle_List::Chopper)};
  handler->highwayForbiddenCarIDs = {static_cast<int>(VehicleList::Vehicle_List::Monster),
                                     static_cast<int>(VehicleList::Vehicle_List::Chopper)};
  handler->showroomCamera = camera;
}

}  // namespace

// Builds the menu scene in order of dependency: the hall, which yields the showroom and the
// handler, then the panels, then the buttons that link them. Panels are filled while still active
// and switched off at the very end; the entrance and the background stay on. Before moving a
// section up, check that the pointers it uses are already set.
void buildVehicleMenu(eng::Engine& e) {
  // The publisher bridge the video unlocks ask; on the desktop a video completes at once.
  e.CreateObject("Constant")->AddComponent<Constant>()->isTest = false;
  object(e, "Vehicles")->AddComponent<VehicleList>();
  eng::Light* sun = object(e, "Sun", nullptr, eng::Vec3(0.0f, 20.0f, 0.0f))->AddComponent<eng::Light>();
  sun->type = eng::LightType::Directional;
  // A directional light shines the same way everywhere, so this rotation decides the lighting and
  // the height of 20 has no effect on it.
  sun->transform().setEulerAngles(eng::Vec3(50.0f, 30.0f, 0.0f));

  Showroom* showroom = nullptr;
  ShowroomHandler* handler = nullptr;
  eng::Camera* camera = nullptr;
  buildShowroomHall(e, showroom, handler, camera);

  eng::GameObject* canvas = panel(e, "MenuCanvas", nullptr);
  canvas->AddComponent<eng::Canvas>();
  auto* menu = canvas->AddComponent<MenuHandlerMainMenu>();
  auto* music = canvas->AddComponent<eng::AudioSource>();
  music->clip = eng::makeClip("menu theme", 120.0f);
  music->loop = true;
  menu->musicSource = music;
  menu->soundsONSprite = eng::makePicture("sound on");
  menu->soundsOFFSprite = eng::makePicture("sound off");

  menu->backgroundMenu = panel(e, "Background", canvas);
  // An alpha of 0.6 lets the showroom show through. This panel is not among those hidden at the
  // end, so it is active from the start.
  menu->backgroundMenu->AddComponent<eng::Image>()->color = eng::Vec4(0.05f, 0.07f, 0.1f, 0.6f);
  menu->coinsLabel = label(e, "Coins", canvas, "0", eng::Vec2(500.0f, 320.0f));
  label(e, "Coins Caption", canvas, "Tokens", eng::Vec2(400.0f, 320.0f));

  // Entrance.
  eng::GameObject* entrance = panel(e, "Entrance", canvas);
  menu->entranceMenu = entrance;
  label(e, "Title", entrance, "Vehicle Free Roam", eng::Vec2(0.0f, 250.0f));
  // These panels are made before the first button, because a button that opens a panel needs its
  // pointer at once and the panels lead to one another in both directions.
  eng::GameObject* options = panel(e, "Options", canvas);
  eng::GameObject* graphics = panel(e, "Graphics", canvas);
  eng::GameObject* gameType = panel(e, "GameType", canvas);
  eng::GameObject* vehicles = panel(e, "SelectVehicle", canvas);
  eng::GameObject* freeRide = panel(e, "FreeRideStages", canvas);
  eng::GameObject* parking = panel(e, "ParkingStages", canvas);
  eng::GameObject* getCoins = panel(e, "GetCoins", canvas);
  eng::GameObject* loading = panel(e, "Loading", canvas);
  eng::GameObject* showroomPanel = panel(e, "ShowroomPanel", canvas);
  menu->optionsMenu = options;
  menu->graphicsMenu = graphics;
  menu->gameTypeMenu = gameType;
  menu->selectVehicleMenu = vehicles;
  menu->freeRideStagesMenu = freeRide;
  menu->parkingStagesMenu = parking;
  menu->getCoinsMenu = getCoins;
  menu->loadingMenu = loading;
  menu->showroom = showroomPanel;

  // The operation is passed as a string, which the compiler cannot check against the handler:
  // renaming an operation there means changing the text here too.
  button(e, "Play", entrance, eng::Vec2(0.0f, 80.0f), menu, "EnableMenu", gameType);
  button(e, "Options", entrance, eng::Vec2(0.0f, 10.0f), menu, "OptionsMenu");
  button(e, "Graphics", entrance, eng::Vec2(0.0f, -60.0f), menu, "GraphicsMenu");
  button(e, "Get Coins", entrance, eng::Vec2(0.0f, -130.0f), menu, "EnableMenu", getCoins);
  button(e, "Quit", entrance, eng::Vec2(0.0f, -200.0f), menu, "Exit");

  // Options and graphics.
  eng::Button* sound = button(e, "Sound", options, eng::Vec2(300.0f, 10.0f), menu, "EnableSound");
  // The menu gets the Image already on the button, to go with the on and off pictures given above,
  // so the button has to be created first.
  menu->soundSprite = sound->gameObject()->GetComponent<eng::Image>();
  button(e, "Low", graphics, eng::Vec2(300.0f, 60.0f), menu, "LowGraphics");
  button(e, "Medium", graphics, eng::Vec2(300.0f, 0.0f), menu, "MedGraphics");
  button(e, "High", graphics, eng::Vec2(300.0f, -60.0f), menu, "HighGraphics");
  // The button starts with a null target because the component it calls sits on the button itself
  // and can be added only once the button exists; addBinding then joins the two.
  eng::Button* flares = button(e, "Lens Flares", graphics, eng::Vec2(300.0f, -120.0f), nullptr, "");
  auto* flareSwitch = flares->gameObject()->AddComponent<GraphicsLensFlares>();
  flareSwitch->onSprite = eng::makePicture("flares on");
  flares->addBinding(flareSwitch, "Check");

  // Game types: two free modes and two with a price until unlocked.
  auto* modes = gameType->AddComponent<LevelHandler>();
  const Stage modeButtons[] = {{"Free Ride", nullptr}, {"Parking", nullptr}, {"Highway", nullptr}, {"Arena", nullptr}};
  // Read in step with modeButtons: parking opens its own list, while highway and arena share the
  // free-ride list.
  eng::GameObject* targets[] = {freeRide, parking, freeRide, freeRide};
  // With a step of 220 the four buttons stand at -330, -110, 110 and 330, centred on the panel.
  for (int i = 0; i < 4; ++i) {
    eng::Button* mode = button(e, modeButtons[i].caption, gameType, eng::Vec2(-330.0f + 220.0f * i, 0.0f), menu,
                               "EnableMenu", targets[i]);
    mode->gameObject()->AddComponent<eng::BoxCollider>();
    mode->gameObject()->AddComponent<ModeButtonGate>();
    // Modes 2 and 3 get the texts 2000 and 3000. This is label text; no price is passed to
    // LevelHandler here.
    label(e, "Price Label", mode->gameObject(), i < 2 ? "" : std::to_string(1000 * i), eng::Vec2(0.0f, -50.0f));
    // The order of insertion gives each mode its index, which the video unlocks below refer to as
    // 2 and 3.
    modes->modes.emplace_back(mode->gameObject());
  }
  // The template unlocks a mode after a watched video, as it pays the get-coins reward.
  for (int locked : {2, 3}) {
    // The same x formula as for the mode buttons puts each unlock directly beneath its mode: 2
    // gives 110 and 3 gives 330.
    eng::Button* unlock = button(e, "Unlock by Video", gameType, eng::Vec2(-330.0f + 220.0f * locked, -120.0f), nullptr, "");
    // The two buttons share a caption, so the index in the name tells them apart.
    unlock->gameObject()->setName("UnlockMode" + std::to_string(locked));
    auto* video = unlock->gameObject()->AddComponent<VideoUnlock>();
    video->modes = modes;
    video->modeIndex = locked;
    unlock->addBinding(video, "Watch");
  }
  button(e, "Back", gameType, eng::Vec2(0.0f, -260.0f), menu, "EnableMenu", entrance);

  // Stages, each a button that stores its scene name, then the vehicle choice.
  auto addStages = [&](eng::GameObject* list, std::initializer_list<Stage> stages) {
    // Rows go down by 70 from 160, so four stages end at -50, above Back at -260. A seventh stage
    // would land exactly on Back.
    float y = 160.0f;
    for (const Stage& s : stages) {
      eng::Button* b = button(e, s.caption, list, eng::Vec2(0.0f, y), nullptr, "");
      auto* choice = b->gameObject()->AddComponent<SelectScene>();
      // The name has to match an entry of kRoamScenes, and as plain text it is not checked here.
      choice->sceneName = s.scene;
      // Bound ahead of the two menu calls, because the vehicle choice that they open bars some
      // vehicles by stage and so depends on the stored scene.
      b->addBinding(choice, "OnClick");
      b->addBinding(menu, "EnableMenu", vehicles);
      b->addBinding(menu, "ShowroomMenu");
      y -= 70.0f;
    }
    button(e, "Back", list, eng::Vec2(0.0f, -260.0f), menu, "EnableMenu", gameType);
  };
  addStages(freeRide, {{"Free Roam", "Free_Roam"}, {"Town Highway", "Town_Highway"},
                       {"Highway at Night", "Town_Highway_Night"}, {"Arena", "Arena"}});
  addStages(parking, {{"Parking Lot", "Parking_Lot"}});

  // Vehicle choice over the showroom.
  button(e, "Previous", vehicles, eng::Vec2(-500.0f, 0.0f), showroom, "negativeCarIndex");
  button(e, "Next", vehicles, eng::Vec2(500.0f, 0.0f), showroom, "positiveCarIndex");
  eng::Button* select = button(e, "Select", vehicles, eng::Vec2(0.0f, -220.0f), nullptr, "");
  auto* selectCar = select->gameObject()->AddComponent<SelectCar>();
  select->addBinding(selectCar, "SelectedCar");
  handler->selectButton = select->gameObject();
  // Buy stands at the same position as Select, so the two are alternatives; the handler is given
  // both objects.
  eng::Button* buy = button(e, "Buy", vehicles, eng::Vec2(0.0f, -220.0f), handler, "BuyVehicle");
  handler->buyThisVehicle = buy->gameObject();
  // A child of the Buy button, so it appears and disappears with it.
  handler->priceLabel = label(e, "Price", buy->gameObject(), "0", eng::Vec2(0.0f, 45.0f));
  eng::GameObject* barred = panel(e, "CantSelect", vehicles, eng::Vec2(0.0f, -160.0f), eng::Vec2(420.0f, 40.0f));
  label(e, "Notice", barred, "Not allowed on this stage");
  handler->cantSelectThisVehicle = barred;
  eng::GameObject* shortage = panel(e, "NotEnoughCoins", vehicles, eng::Vec2(0.0f, 150.0f), eng::Vec2(700.0f, 120.0f));
  shortage->AddComponent<eng::Image>()->color = eng::Vec4(0.4f, 0.05f, 0.05f, 0.85f);
  label(e, "Message", shortage, "");
  // Leads from the shortage straight to the get-coins panel, whose own Back goes to the entrance
  // and not to the vehicles.
  button(e, "Buy Tokens", shortage, eng::Vec2(0.0f, -45.0f), menu, "EnableMenu", getCoins);
  handler->notEnoughCoins = shortage;
  button(e, "Start", vehicles, eng::Vec2(450.0f, -280.0f), menu, "StartScene");
  // Leaving takes two calls. ShowroomMenu, which the stage buttons call on the way in, is called
  // again here, this time ahead of EnableMenu.
  eng::Button* back = button(e, "Back", vehicles, eng::Vec2(-450.0f, -280.0f), menu, "ShowroomMenu");
  back->addBinding(menu, "EnableMenu", gameType);

  // Get coins: the reward control reports a watched video as a success.
  label(e, "Offer", getCoins, "Watch a video for 1500 tokens", eng::Vec2(0.0f, 80.0f));
  button(e, "Watch Video", getCoins, eng::Vec2(0.0f, 0.0f), menu, "EarnVirtualItem", 1);
  button(e, "Back", getCoins, eng::Vec2(0.0f, -260.0f), menu, "EnableMenu", entrance);
  label(e, "LoadingText", loading, "Loading...");

  // Only the entrance is open at start; the rest wake when first shown.
  for (eng::GameObject* hidden : {options, graphics, gameType, vehicles, freeRide, parking, getCoins, loading, showroomPanel,
                                  shortage, barred})
    hidden->SetActive(false);
}

}  // namespace roam
