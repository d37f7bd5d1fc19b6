// The driving stages: free roam with collectables, the parking lot, the arena, and the highway by
// day and by night with its traffic, road and coins. Each has the spawner, the catalogue, the
// cameras, the gameplay menu and the screen marker.
#include <cmath>
#include <string>

#include "content/vehicle/CoinCounter.h"
#include "content/vehicle/RoamKit.h"
#include "content/vehicle/VehicleRoam.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LensFlareLayer.h"
#include "platform/render/Light.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene_manager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shared/Soundtracks.h"
#include "vehicle/ButtonSiren.h"
#include "vehicle/CamOrbit.h"
#include "vehicle/CharacterControllerCollCheck.h"
#include "vehicle/CoinsPooling.h"
#include "vehicle/CollectableObjets.h"
#include "vehicle/HighwayHandler.h"
#include "vehicle/MenuHandlerGameplay.h"
#include "vehicle/RadialAngler.h"
#include "vehicle/RoadPooling.h"
#include "vehicle/SceneVehicleSpawner.h"
#include "vehicle/TrafficPooling.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleList.h"
#include "vehicle/Viewport.h"
#include "vehicle/rotator.h"

namespace roam {
namespace {

using GameType = SceneVehicleSpawner::GameType;
using DayType = SceneVehicleSpawner::DayType;

// Builds the driving stages entirely in code. Each stage builder lays its own ground and props,
// then passes a Stage (mode, time of day, start point) to addCommon, which adds the vehicle list,
// light, chase camera, gameplay menu and spawner. The arena departs from this: it makes its own
// orbit camera beforehand and attaches a zoom slider afterwards, once the menu's canvas exists.
// Day and night highways share one builder, and registerVehicleRoam ties the builders to their
// scene names.
struct Stage {
  GameType type;
  DayType day;
  eng::Vec3 start;
};

// The shape helper makes something visible but not solid, so the collider is added here; a stage
// without it would have no ground to stand on.
void addGround(eng::Engine& e, eng::Vec4 colour) {
  eng::GameObject* ground = shape(e, "Ground", eng::PrimitiveShape::Plane, eng::Vec3(0.0f), eng::Vec3(60.0f, 1.0f, 60.0f), colour);
  ground->AddComponent<eng::PlaneCollider>();
}

// Night keeps the same light at the same angle and changes only its name and its strength, from
// 1.1 down to 0.15.
void addSky(eng::Engine& e, DayType day) {
  eng::Light* sun = object(e, day == DayType::night ? "Moon" : "Sun", nullptr, eng::Vec3(0.0f, 50.0f, 0.0f))->AddComponent<eng::Light>();
  sun->type = eng::LightType::Directional;
  sun->intensity = day == DayType::night ? 0.15f : 1.1f;
  sun->flare = eng::makePicture("sun flare");
  sun->transform().setEulerAngles(eng::Vec3(45.0f, 20.0f, 0.0f));
}

// The chase camera rig: the eye is its child, so the rig's roll shows as the view's bank.
eng::Camera* addChaseCamera(eng::Engine& e, Stage stage, bool highwayCam) {
  // The rig starts 5 above and 10 behind the vehicle's start: for the highway's (2, 0.3, 0) that
  // is (2, 5.3, -10).
  eng::GameObject* rig = object(e, "Camera Rig", nullptr, stage.start + eng::Vec3(0.0f, 5.0f, -10.0f));
  auto* chase = rig->AddComponent<VehicleCamera>();
  chase->highwayCam = highwayCam;
  // The highway camera keeps the rotation it is given: tilted down onto the road.
  if (highwayCam) rig->transform().setEulerAngles(eng::Vec3(28.0f, 0.0f, 0.0f));
  eng::GameObject* eye = object(e, "Main Camera", rig);
  eye->setTag("MainCamera");
  eng::Camera* camera = eye->AddComponent<eng::Camera>();
  // A daytime stage keeps the camera's default background; only night replaces it, with a
  // near-black blue.
  if (stage.day == DayType::night) camera->backgroundColor = eng::Vec4(0.02f, 0.02f, 0.06f, 1.0f);
  eye->AddComponent<eng::LensFlareLayer>();
  eye->AddComponent<eng::AudioListener>();
  return camera;
}

// The HUD, the pause panel and its buttons, the horn and the marker over the vehicle.
void addGameplayMenu(eng::Engine& e) {
  eng::GameObject* canvas = panel(e, "GameplayCanvas", nullptr);
  canvas->AddComponent<eng::Canvas>();
  auto* menu = canvas->AddComponent<MenuHandlerGameplay>();
  menu->gameplayCanvas = canvas;
  // The game-over panel has no parent, so it is not part of the gameplay canvas: switching that
  // canvas off does not hide it, and it can be shown on its own. It starts hidden.
  menu->gameoverCanvas = panel(e, "GameoverCanvas", nullptr);
  menu->gameoverCanvas->SetActive(false);
  menu->soundsONSprite = eng::makePicture("sound on");
  menu->soundsOFFSprite = eng::makePicture("sound off");
  // Gives the menu a bare object that is destroyed after 2 seconds, so the returned pointer must
  // not be kept longer than that.
  menu->admob = [](eng::Engine& en) {
    eng::GameObject* advert = en.CreateObject("Advert");
    en.Destroy(advert, 2.0f);
    return advert;
  };
  menu->totalEnergyBar = panel(e, "Energy", canvas, eng::Vec2(-500.0f, 320.0f), eng::Vec2(200.0f, 20.0f))->AddComponent<eng::Slider>();
  menu->totalPointsLabel = label(e, "Points", canvas, "0", eng::Vec2(500.0f, 320.0f));
  label(e, "Points Caption", canvas, "Tokens", eng::Vec2(400.0f, 320.0f));
  // The counter and the menu hold the same label. Its "0" lasts until the counter's first update
  // puts the saved balance there, so other text written to this label is replaced at the counter's
  // next update.
  canvas->AddComponent<CoinCounter>()->label = menu->totalPointsLabel;

  button(e, "Pause", canvas, eng::Vec2(560.0f, 250.0f), menu, "OptionsMenu");
  eng::Button* horn = button(e, "Horn", canvas, eng::Vec2(520.0f, -280.0f), nullptr, "");
  // The siren lives on the button's own object and so cannot exist before the button does. That is
  // why the button is created with a null target, which adds no binding, and is bound to the siren
  // afterwards.
  auto* siren = horn->gameObject()->AddComponent<ButtonSiren>();
  horn->addBinding(siren, "Horn");

  eng::GameObject* options = panel(e, "Options", canvas, eng::Vec2(0.0f), eng::Vec2(500.0f, 480.0f));
  options->AddComponent<eng::Image>()->color = eng::Vec4(0.05f, 0.05f, 0.08f, 0.85f);
  menu->optionsMenu = options;
  button(e, "Resume", options, eng::Vec2(0.0f, 150.0f), menu, "OptionsMenu");
  eng::Button* sound = button(e, "Sound", options, eng::Vec2(0.0f, 80.0f), menu, "EnableSound");
  // This is the image the button helper placed on the button's own object. The menu receives it
  // together with the two sound sprites, so the lookup depends on the helper continuing to add
  // that image.
  menu->soundSprite = sound->gameObject()->GetComponent<eng::Image>();
  button(e, "Reset Vehicle", options, eng::Vec2(0.0f, 10.0f), menu, "ResetCar");
  button(e, "Restart", options, eng::Vec2(0.0f, -60.0f), menu, "RestartScene");
  // Two operations hang on this button: OptionsMenu, the one Pause and Resume also use, is bound
  // first and MainMenu second.
  eng::Button* home = button(e, "Main Menu", options, eng::Vec2(0.0f, -130.0f), menu, "OptionsMenu");
  home->addBinding(menu, "MainMenu");
  // The panel is switched off only after its buttons are built and bound, so the stage opens with
  // the pause menu hidden.
  options->SetActive(false);

  eng::GameObject* marker = panel(e, "VehicleMarker", canvas, eng::Vec2(0.0f), eng::Vec2(30.0f, 30.0f));
  marker->AddComponent<eng::Image>()->sprite = eng::makePicture("marker");
  marker->AddComponent<Viewport>();

  eng::GameObject* radio = object(e, "Radio");
  // The source must not start by itself; the clips belong to the Soundtracks component beside it
  // on the same object.
  radio->AddComponent<eng::AudioSource>()->playOnAwake = false;
  radio->AddComponent<Soundtracks>()->clips = {eng::makeClip("drive one", 140.0f), eng::makeClip("drive two", 150.0f)};
}

// Shared tail of the stage builders. The arena gets no chase camera because its builder has
// already made an object tagged MainCamera, and a second would leave two. The spawner is created
// last, when the vehicle list, the camera and the menu are already in the scene.
void addCommon(eng::Engine& e, Stage stage, bool highwayCam = false) {
  object(e, "Vehicles")->AddComponent<VehicleList>();
  addSky(e, stage.day);
  if (stage.type != GameType::arenaMode) addChaseCamera(e, stage, highwayCam);
  addGameplayMenu(e);
  eng::GameObject* start = object(e, "Vehicle Spawner", nullptr, stage.start);
  auto* spawner = start->AddComponent<SceneVehicleSpawner>();
  spawner->_gameType = stage.type;
  spawner->_dayType = stage.day;
}

// The time of day changes the ground colour and the traffic's setting here and, through the Stage
// passed on at the end, the light, the background and the spawner. Everything else is the same in
// both versions.
void buildHighway(eng::Engine& e, DayType day) {
  addGround(e, day == DayType::night ? eng::Vec4(0.08f, 0.1f, 0.08f, 1) : eng::Vec4(0.35f, 0.55f, 0.3f, 1));
  auto* nearMiss = object(e, "Highway")->AddComponent<HighwayHandler>();
  nearMiss->trafficCarsLayer = eng::maskOf({"TrafficCar"});

  // The road: ten segments end to end, 241.4 m in all, jumping ahead as the vehicle passes.
  auto* road = object(e, "Road")->AddComponent<RoadPooling>();
  road->distance = 30.0f;
  // With ten segments over 241.4 m, each is 24.14 long. The first is centred at z = -40 + 12.07 =
  // -27.93 and the next at -3.79, so the road runs from -40 to 201.4. Each box is drawn 0.3
  // shorter than its share, which leaves a narrow joint between neighbours.
  const float segment = RoadPooling::kRoadSetLength / static_cast<float>(kRoadSegments);
  for (int i = 0; i < kRoadSegments; ++i) {
    eng::GameObject* piece = shape(e, "Road Segment", eng::PrimitiveShape::Box,
                                   eng::Vec3(0.0f, 0.01f, -40.0f + segment * (static_cast<float>(i) + 0.5f)),
                                   eng::Vec3(16.0f, 0.02f, segment - 0.3f), eng::Vec4(0.2f, 0.2f, 0.22f, 1));
    road->road.emplace_back(piece);
  }

  // The lanes are empty objects that carry just an x position. Traffic and coins are handed the
  // same ones, so moving a lane object affects both.
  eng::GameObject* lanes = object(e, "Lanes");
  std::vector<eng::Ref<eng::GameObject>> markers;
  for (float x : kLaneX) markers.emplace_back(object(e, "Lane", lanes, eng::Vec3(x, 0.0f, 0.0f)));

  auto* traffic = object(e, "Traffic")->AddComponent<TrafficPooling>();
  // The traffic component declares a DayType of its own, so the value is translated by name
  // instead of being cast from the spawner's enum.
  traffic->_dayType = day == DayType::night ? TrafficPooling::DayType::night : TrafficPooling::DayType::day;
  traffic->distance = kTrafficDistance;
  // Traffic templates are chosen by index, one per slot, while the coin list below repeats a
  // single template.
  for (int i = 0; i < kTrafficCars; ++i) traffic->trafficCars.push_back(trafficCarTemplate(i));
  traffic->trafficCarsSpawnLines = markers;

  auto* coins = object(e, "Coins")->AddComponent<CoinsPooling>();
  coins->distance = kCoinDistance;
  for (int i = 0; i < kHighwayCoins; ++i) coins->coins.push_back(coinTemplate());
  coins->trafficCarsSpawnLines = markers;

  // The final true selects the highway camera, which tilts the rig down by 28 degrees; the other
  // stages leave it at false.
  addCommon(e, Stage{GameType::highwayMode, day, eng::Vec3(2.0f, 0.3f, 0.0f)}, true);
}

}  // namespace

void buildTownHighway(eng::Engine& e) { buildHighway(e, DayType::day); }

void buildTownHighwayNight(eng::Engine& e) { buildHighway(e, DayType::night); }

void buildFreeRoam(eng::Engine& e) {
  addGround(e, eng::Vec4(0.4f, 0.6f, 0.3f, 1));
  // Landing platforms: the helicopter starts without them.
  eng::GameObject* platforms = object(e, "Platforms");
  // Each platform is 2 high and centred at y = 1, so it rests on the ground with its top at 2.
  for (float x : {-30.0f, 30.0f}) solidBox(e, "Platform", eng::Vec3(x, 1.0f, 30.0f), eng::Vec3(12.0f, 2.0f, 12.0f),
                                           eng::Vec4(0.5f, 0.5f, 0.55f, 1), platforms);
  eng::GameObject* ramp = solidBox(e, "Ramp", eng::Vec3(0.0f, 0.8f, 40.0f), eng::Vec3(8.0f, 0.4f, 14.0f), eng::Vec4(0.6f, 0.4f, 0.2f, 1));
  // Tilting the 14-long slab by 10 degrees shifts its ends about 1.2 up and down from the centre
  // height of 0.8. One end therefore dips below the ground and the other rises to about 2, so a
  // vehicle meets no step at the low end.
  ramp->transform().setLocalEulerAngles(eng::Vec3(-10.0f, 0.0f, 0.0f));

  // Collectables, named as the sorter expects.
  eng::GameObject* pickups = object(e, "Collectables");
  auto* sorter = pickups->AddComponent<CollectableObjets>();
  const std::pair<const char*, eng::Vec4> kinds[] = {{"Battery Name", {0.2f, 0.9f, 0.3f, 1}},
                                                     {"25 Coins Name", {0.9f, 0.8f, 0.2f, 1}},
                                                     {"50 Coins Name", {0.95f, 0.7f, 0.1f, 1}},
                                                     {"100 Coins Name", {1.0f, 0.6f, 0.0f, 1}},
                                                     {"500 Coins Name", {1.0f, 0.3f, 0.8f, 1}}};
  // Two rows of 15, spaced 8 apart from x = -60 to 52, at z = 20 and z = 60. The five kinds repeat
  // in turn, giving six of each: item 17 is kind 2, "50 Coins Name", at x = -44 in the second row.
  for (int i = 0; i < 30; ++i) {
    const auto& kind = kinds[i % 5];
    eng::GameObject* item = shape(e, kind.first, eng::PrimitiveShape::Sphere,
                                  eng::Vec3(-60.0f + 8.0f * static_cast<float>(i % 15), 1.0f, 20.0f + 40.0f * static_cast<float>(i / 15)),
                                  eng::Vec3(1.0f), kind.second, pickups);
    auto* pick = item->AddComponent<eng::SphereCollider>();
    // As a trigger the sphere reports contact without blocking, so a vehicle can drive through the
    // item.
    pick->isTrigger = true;
  }
  (void)sorter;

  // A windmill and a range ring by the road.
  eng::GameObject* mill = solidBox(e, "Windmill", eng::Vec3(40.0f, 6.0f, -20.0f), eng::Vec3(2.0f, 12.0f, 2.0f), eng::Vec4(0.9f));
  // The size multiplies out to 10 by 1.25 by 2.5. The blades are a separate child so that the
  // rotator turns them and leaves the tower still.
  eng::GameObject* blades = shape(e, "Blades", eng::PrimitiveShape::Box, eng::Vec3(0.0f, 0.4f, -1.2f), eng::Vec3(0.4f, 0.05f, 0.1f) * 25.0f,
                                  eng::Vec4(0.8f, 0.8f, 0.8f, 1), mill);
  auto* turn = blades->AddComponent<rotator>();
  turn->direction = eng::Vec3(0.0f, 0.0f, 1.0f);
  turn->speed = 45.0f;
  eng::GameObject* ring = object(e, "Range Ring", nullptr, eng::Vec3(-20.0f, 0.05f, -20.0f));
  auto* angler = ring->AddComponent<RadialAngler>();
  angler->diameter = shape(e, "Diameter", eng::PrimitiveShape::Cylinder, eng::Vec3(0.0f), eng::Vec3(1.0f, 0.01f, 1.0f),
                           eng::Vec4(0.2f, 0.6f, 1.0f, 0.5f), ring);
  angler->helper = ring->AddComponent<eng::SkinnedMeshRenderer>();
  angler->range = 6.0f;
  angler->angle = 120.0f;

  addCommon(e, Stage{GameType::freeRoamMode, DayType::day, eng::Vec3(0.0f, 0.3f, 0.0f)});
}

void buildParkingLot(eng::Engine& e) {
  addGround(e, eng::Vec4(0.3f, 0.3f, 0.32f, 1));
  // Eight lines stand 6 apart from x = -21 to 21. They have no collider, so vehicles roll over
  // them, unlike the parked cars. Those go with bays 1, 4 and 7, each 3 to the side of its line,
  // at x = -12, 6 and 24.
  for (int bay = 0; bay < 8; ++bay) {
    const float x = -21.0f + 6.0f * static_cast<float>(bay);
    shape(e, "Bay Line", eng::PrimitiveShape::Box, eng::Vec3(x, 0.02f, 25.0f), eng::Vec3(0.2f, 0.02f, 6.0f), eng::Vec4(1.0f));
    if (bay % 3 == 1)
      solidBox(e, "Parked Car", eng::Vec3(x + 3.0f, 0.8f, 25.0f), eng::Vec3(2.0f, 1.6f, 4.4f), eng::Vec4(0.4f, 0.2f, 0.5f, 1));
  }
  solidBox(e, "Wall", eng::Vec3(0.0f, 1.5f, 32.0f), eng::Vec3(60.0f, 3.0f, 0.5f), eng::Vec4(0.6f, 0.6f, 0.6f, 1));
  // The attendant's contact check names whatever it touches in the log.
  eng::GameObject* attendant = shape(e, "Attendant", eng::PrimitiveShape::Capsule, eng::Vec3(-25.0f, 1.0f, 10.0f),
                                     eng::Vec3(1.0f), eng::Vec4(0.9f, 0.5f, 0.2f, 1));
  attendant->AddComponent<eng::CharacterController>();
  attendant->AddComponent<CharacterControllerCollCheck>();
  // The spawner is told free roam here too, so this stage differs from the open one in its
  // scenery, not in its mode.
  addCommon(e, Stage{GameType::freeRoamMode, DayType::day, eng::Vec3(0.0f, 0.3f, 0.0f)});
}

void buildArena(eng::Engine& e) {
  addGround(e, eng::Vec4(0.55f, 0.45f, 0.3f, 1));
  // Sixteen walls stand on a circle of radius 45, one every 22.5 degrees. Neighbouring centres are
  // about 17.6 apart and each wall is 18 long, so the ends overlap and close the ring. Turning a
  // wall by its own angle sets its long side facing the centre: wall 4, at 90 degrees, stands at
  // (45, 2, 0) turned by 90.
  for (int i = 0; i < 16; ++i) {
    const float a = glm::radians(22.5f * static_cast<float>(i));
    eng::GameObject* wall = solidBox(e, "Arena Wall", eng::Vec3(std::sin(a) * 45.0f, 2.0f, std::cos(a) * 45.0f),
                                     eng::Vec3(18.0f, 4.0f, 1.0f), eng::Vec4(0.7f, 0.2f, 0.2f, 1));
    wall->transform().setLocalEulerAngles(eng::Vec3(0.0f, 22.5f * static_cast<float>(i), 0.0f));
  }
  // The spawner leaves the chase camera alone here: an orbit camera watches the whole arena.
  eng::GameObject* centre = object(e, "Arena Centre");
  eng::GameObject* eye = object(e, "Main Camera", nullptr, eng::Vec3(0.0f, 30.0f, -50.0f));
  eye->setTag("MainCamera");
  eye->transform().setEulerAngles(eng::Vec3(30.0f, 0.0f, 0.0f));
  eye->AddComponent<eng::Camera>();
  eye->AddComponent<eng::LensFlareLayer>();
  eye->AddComponent<eng::AudioListener>();
  auto* orbit = eye->AddComponent<CamOrbit>();
  orbit->target = centre;
  orbit->orbitSettings.distance = 55.0f;
  addCommon(e, Stage{GameType::arenaMode, DayType::day, eng::Vec3(0.0f, 0.3f, 0.0f)});
  // The canvas is created inside addCommon, so this lookup has to follow that call. The slider
  // then becomes part of the gameplay canvas and is handed to the orbit camera made earlier.
  eng::GameObject* canvas = e.Find("GameplayCanvas");
  auto* zoom = panel(e, "Zoom", canvas, eng::Vec2(-560.0f, 0.0f), eng::Vec2(30.0f, 300.0f))->AddComponent<eng::Slider>();
  zoom->minValue = 5.0f;
  zoom->maxValue = 50.0f;
  zoom->value = 50.0f;
  orbit->ZoomSlider = zoom;
}

// Builders are stored here, not run. Each is paired with a name by its position in kRoamScenes, so
// reordering that array without this list would put the wrong contents under a name.
void registerVehicleRoam(eng::Engine& engine) {
  addVehicleTemplates(engine.resources());
  engine.scenes().setBuildList({{std::string(kRoamScenes[0]), buildVehicleMenu},
                                {std::string(kRoamScenes[1]), buildFreeRoam},
                                {std::string(kRoamScenes[2]), buildParkingLot},
                                {std::string(kRoamScenes[3]), buildArena},
                                {std::string(kRoamScenes[4]), buildTownHighway},
                                {std::string(kRoamScenes[5]), buildTownHighwayNight}});
}

}  // namespace roam
