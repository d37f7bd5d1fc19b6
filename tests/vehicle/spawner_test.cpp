// Placing the chosen vehicle: per game type and day type, the play counters, the camera values,
// lens flares, the helicopter's platforms, the headlights' light shafts and a bad "CarIndex".
#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/render/Camera.h"
#include "platform/render/LensFlareLayer.h"
#include "vehicle/CoinsPooling.h"
#include "vehicle/RoadPooling.h"
#include "vehicle/SceneVehicleSpawner.h"
#include "vehicle/TrafficPooling.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle_fixture.h"

using namespace eng;
using GameType = SceneVehicleSpawner::GameType;
using DayType = SceneVehicleSpawner::DayType;

namespace {

// Builds a driving scene around a spawner, runs a single frame and then reads what changed in the
// scene, the preferences and the log. DrivingScene does this in a fixed order: preferences and
// templates first, then the objects in one Build call, then the frame. Its raw pointers refer to
// objects created through its own engine, so they are usable while the scene lives. Tests that
// need other starting preferences, or no camera and sun at all, build a bare Engine instead.
struct DrivingScene {
  Engine engine;
  SceneVehicleSpawner* spawner = nullptr;
  VehicleCamera* chase = nullptr;
  Light* sun = nullptr;
  LensFlareLayer* flares = nullptr;
  GameObject* platforms = nullptr;
  TrafficPooling* traffic = nullptr;
  CoinsPooling* coins = nullptr;

  // Leaving carIndex or lensFlares at -1 means the key is not written at all, so the spawner meets
  // a missing preference. A stored negative index therefore cannot be set up here; the test of bad
  // indexes writes its own.
  DrivingScene(GameType type, DayType day, int carIndex = -1, std::vector<std::string> missing = {},
               int lensFlares = -1) {
    Debug::clear();
    vehicletest::registerVehicles(engine, missing);
    if (carIndex >= 0) engine.prefs().SetInt("CarIndex", carIndex);
    if (lensFlares >= 0) engine.prefs().SetInt("LensFlares", lensFlares);
    engine.Build([&](Engine& e) {
      e.CreateObject("Vehicles")->AddComponent<VehicleList>();
      GameObject* rig = e.CreateObject("Camera Rig");
      chase = rig->AddComponent<VehicleCamera>();
      // The tag, the Camera and the flare layer sit on the child, while VehicleCamera sits on the
      // rig above it. A lookup by the "MainCamera" tag thus lands one level below the chase
      // component.
      GameObject* eye = e.CreateObject("Main Camera", rig);
      eye->setTag("MainCamera");
      eye->AddComponent<Camera>();
      flares = eye->AddComponent<LensFlareLayer>();
      sun = e.CreateObject("Sun")->AddComponent<Light>();
      // The sun needs a flare from the start, or finding none later would prove nothing.
      sun->flare = makePicture("sun flare");
      platforms = e.CreateObject("Platforms");
      // In the other game types traffic and coins stay null, so only highway tests may read them.
      if (type == GameType::highwayMode) addPools(e);
      GameObject* start = e.CreateObject("Spawn");
      // A spawn point away from the origin on all three axes tells a vehicle moved here from one
      // left at the default position.
      start->transform().setPosition(Vec3(2.0f, 0.5f, 5.0f));
      spawner = start->AddComponent<SceneVehicleSpawner>();
      spawner->_gameType = type;
      spawner->_dayType = day;
    });
    engine.Frame();
  }

  // The pools get no player here, so the highway test can tell that placing the vehicle fills it
  // in. The traffic distance of 1000 lies well beyond the farthest place a car is sent to, 499
  // ahead, which keeps fresh cars from being recycled at once.
  void addPools(Engine& e) {
    GameObject* pools = e.CreateObject("Pools");
    e.CreateObject("Road")->AddComponent<RoadPooling>();
    traffic = pools->AddComponent<TrafficPooling>();
    traffic->distance = 1000.0f;
    traffic->trafficCars = {vehicletest::trafficTemplate("Van"), vehicletest::trafficTemplate("Truck")};
    GameObject* lane = e.CreateObject("Lane", nullptr);
    lane->transform().setPosition(Vec3(-3.0f, 0.0f, 0.0f));
    traffic->trafficCarsSpawnLines = {lane};
    coins = e.CreateObject("Coins")->AddComponent<CoinsPooling>();
    coins->distance = 6000.0f;
    coins->coins = {[](Engine& en) { return en.CreateObject("Coin"); }};
    coins->trafficCarsSpawnLines = {lane};
  }

  GameObject* vehicle() const { return spawner->spawnedVehicle(); }
  int prefsInt(const char* key) { return engine.prefs().GetInt(key); }
};

// Selects by object name because the test vehicle also carries a Light on its "Tail light": three
// lights in, two out. The name has to match the one makeTestVehicle uses.
std::vector<Light*> headlightsOf(GameObject* car) {
  std::vector<Light*> out;
  for (Light* l : car->GetComponentsInChildren<Light>())
    if (l->gameObject()->name() == "Head light") out.push_back(l);
  return out;
}

TEST(VehicleSpawner, AFirstRunPlacesTravisAndTakesTheFlaresAway) {
  // Neither key is written, so index 0 is taken, which the catalogue names Travis, and the flares
  // count as switched off.
  DrivingScene scene(GameType::freeRoamMode, DayType::day);
  ASSERT_NE(scene.vehicle(), nullptr);
  EXPECT_EQ(scene.vehicle()->name(), "Travis");
  EXPECT_EQ(scene.vehicle()->transform().position(), Vec3(2.0f, 0.5f, 5.0f));
  EXPECT_FALSE(scene.sun->hasFlare());
  EXPECT_FALSE(scene.flares->enabled());
  EXPECT_EQ(scene.prefsInt("FreeRoamPlays"), 1);
  EXPECT_FLOAT_EQ(scene.engine.time().timeScale, 1.2f) << "driving runs at 1.2, not 1";
  EXPECT_EQ(Application::targetFrameRate(), 50);
}

TEST(VehicleSpawner, FlaresStayWhenTheOptionIsOn) {
  // The -1 leaves "CarIndex" unwritten and the empty list registers all templates; the last
  // argument stores 1 under "LensFlares".
  DrivingScene scene(GameType::arenaMode, DayType::day, -1, {}, 1);
  EXPECT_TRUE(scene.sun->hasFlare());
  EXPECT_TRUE(scene.flares->enabled());
}

TEST(VehicleSpawner, FreeRoamGivesTheCameraTheVehiclesOwnSettings) {
  DrivingScene scene(GameType::freeRoamMode, DayType::day, 3);
  EXPECT_EQ(scene.chase->playerCar.get(), scene.vehicle());
  // 8 and 3 are what makeTestVehicle writes into the vehicle's VehicleCameraConfig; on the highway
  // the same vehicles get 6.5 and 7.5 instead.
  EXPECT_FLOAT_EQ(scene.chase->distance, 8.0f);
  EXPECT_FLOAT_EQ(scene.chase->height, 3.0f);
  EXPECT_TRUE(scene.chase->reverseCam);
}

TEST(VehicleSpawner, OnlyTheHelicopterTakesThePlatformsAway) {
  struct Case {
    int carIndex;
    bool platformsStay;
  };
  // Index 8 is "Chopper" in the vehicle order, 3 and 0 are the counter-cases. A new scene per case
  // keeps platforms hidden by one vehicle from counting against the next.
  for (Case c : {Case{8, false}, Case{3, true}, Case{0, true}}) {
    DrivingScene scene(GameType::freeRoamMode, DayType::day, c.carIndex);
    EXPECT_EQ(scene.platforms->activeSelf(), c.platformsStay) << "vehicle " << c.carIndex;
  }
}

TEST(VehicleSpawner, TheHighwayLaysOutTrafficAndCoinsAndPushesTheVehicle) {
  DrivingScene scene(GameType::highwayMode, DayType::day, 2);
  ASSERT_NE(scene.vehicle(), nullptr);
  EXPECT_EQ(scene.traffic->player.get(), scene.vehicle());
  // The number of templates sets the number of copies, not the number of lanes: two cars and one
  // coin share a single lane marker.
  EXPECT_EQ(scene.traffic->pooledObjects.size(), 2u);
  EXPECT_EQ(scene.coins->pooledObjects.size(), 1u);
  EXPECT_EQ(RoadPooling::Instance()->player.get(), scene.vehicle());
  EXPECT_FLOAT_EQ(scene.chase->distance, 6.5f);
  EXPECT_FLOAT_EQ(scene.chase->height, 7.5f);
  EXPECT_FALSE(scene.chase->reverseCam) << "the highway camera never swings round";
  EXPECT_EQ(scene.prefsInt("TotalHighwayPlays"), 1);
  // A counter that was never written reads as 0, so this shows the highway leaves the free roam
  // counter alone.
  EXPECT_EQ(scene.prefsInt("FreeRoamPlays"), 0);
  // The push shows up in the velocity once physics has stepped. At 250 m/s² it takes 0.016 s to
  // pass 4 m/s; a step of 0.02 s, for example, would give 5.
  scene.engine.RunFrames(3);
  EXPECT_GT(scene.vehicle()->GetComponent<Rigidbody>()->velocity().z, 4.0f) << "250 m/s² for at least one step";
}

TEST(VehicleSpawner, TheArenaOnlyCountsThePlay) {
  DrivingScene scene(GameType::arenaMode, DayType::day);
  EXPECT_EQ(scene.prefsInt("TotalArenaPlays"), 1);
  EXPECT_EQ(scene.prefsInt("FreeRoamPlays"), 0);
  EXPECT_EQ(scene.prefsInt("TotalHighwayPlays"), 0);
  EXPECT_FALSE(scene.chase->playerCar) << "the arena's camera keeps its own target";
}

TEST(VehicleSpawner, EachStartCountsOneMorePlay) {
  Engine engine;
  vehicletest::registerVehicles(engine);
  // Starting from 41 tells adding one from simply writing 1. The spawner below keeps its default
  // game type, which must be free roam for this key to move, and it has to cope without camera,
  // sun or platforms.
  engine.prefs().SetInt("FreeRoamPlays", 41);
  engine.Build([&](Engine& e) {
    e.CreateObject("Vehicles")->AddComponent<VehicleList>();
    e.CreateObject("Spawn")->AddComponent<SceneVehicleSpawner>();
  });
  engine.Frame();
  EXPECT_EQ(engine.prefs().GetInt("FreeRoamPlays"), 42);
}

TEST(VehicleSpawner, NightLightsTheHeadlightsWithAShaftEachAndShowsTheTrails) {
  DrivingScene scene(GameType::freeRoamMode, DayType::night);
  GameObject* car = scene.vehicle();
  ASSERT_NE(car, nullptr);
  auto lamps = headlightsOf(car);
  // Stops the test if no lamps are found, since the loop below would otherwise pass without
  // checking anything.
  ASSERT_EQ(lamps.size(), 2u);
  for (Light* lamp : lamps) {
    // The fixture builds the headlights at 0.5, so both 1 at night and 0 by day are values the
    // spawner must have set.
    EXPECT_FLOAT_EQ(lamp->intensity, 1.0f);
    ASSERT_EQ(lamp->gameObject()->children().size(), 1u);
    EXPECT_EQ(lamp->gameObject()->children()[0]->name(), "LightShaft");
    EXPECT_EQ(lamp->gameObject()->children()[0]->transform().position(), lamp->transform().position());
  }
  EXPECT_TRUE(car->GetComponentInChildren<TrailRenderer>()->enabled());
  // The probe counts the EnableNightMode messages it receives, so a second send would fail here as
  // well as none.
  EXPECT_EQ(car->GetComponent<vehicletest::MessageProbe>()->nightModes, 1);
  EXPECT_FLOAT_EQ(car->FindChild("Tail light")->GetComponent<Light>()->intensity, 0.5f) << "only headlights change";
}

TEST(VehicleSpawner, DayHidesTheTrailsAndDarkensTheHeadlights) {
  DrivingScene scene(GameType::freeRoamMode, DayType::day);
  GameObject* car = scene.vehicle();
  for (Light* lamp : headlightsOf(car)) {
    EXPECT_FLOAT_EQ(lamp->intensity, 0.0f);
    EXPECT_TRUE(lamp->gameObject()->children().empty());
  }
  EXPECT_FALSE(car->GetComponentInChildren<TrailRenderer>()->enabled());
  EXPECT_EQ(car->GetComponent<vehicletest::MessageProbe>()->nightModes, 0);
}

TEST(VehicleSpawner, AVehicleTheCatalogueLacksIsNotPlacedAndTheSceneRuns) {
  struct Case {
    const char* name;
    int carIndex;
    std::vector<std::string> missing;
    const char* error;
  };
  // The catalogue has eleven slots, 0 to 10, so 11 is the first index past the end. Here -1 really
  // is stored under "CarIndex". Withholding the "Medic" template empties slot 7 while the index
  // itself stays in range, which gives a different message.
  for (const Case& c : {Case{"past the last", 11, {}, "SceneVehicleSpawner: no vehicle 11 in the catalogue"},
                        Case{"negative", -1, {}, "SceneVehicleSpawner: no vehicle -1 in the catalogue"},
                        Case{"empty slot", 7, {"Medic"}, "SceneVehicleSpawner: the catalogue slot of vehicle 7 is empty"}}) {
    Engine engine;
    Debug::clear();
    vehicletest::registerVehicles(engine, c.missing);
    engine.prefs().SetInt("CarIndex", c.carIndex);
    SceneVehicleSpawner* spawner = nullptr;
    engine.Build([&](Engine& e) {
      e.CreateObject("Vehicles")->AddComponent<VehicleList>();
      spawner = e.CreateObject("Spawn")->AddComponent<SceneVehicleSpawner>();
    });
    engine.RunFrames(5);
    EXPECT_EQ(spawner->spawnedVehicle(), nullptr) << c.name;
    // The fixture tags its vehicles "Player", so this also catches one that was created but not
    // handed out by spawnedVehicle().
    EXPECT_EQ(engine.FindWithTag("Player"), nullptr) << c.name;
    EXPECT_TRUE(Debug::contains(c.error, true)) << c.name;
  }
}

TEST(VehicleCatalogue, ListsTheElevenTemplatesInVehicleOrder) {
  Engine engine;
  // Without its template "Bull" leaves slot 9 empty, yet the list keeps eleven entries. Later
  // vehicles must not move up, because "CarIndex" counts slots: 10 still has to mean "Tiger".
  vehicletest::registerVehicles(engine, {"Bull"});
  VehicleList* list = nullptr;
  engine.Build([&](Engine& e) { list = e.CreateObject("Vehicles")->AddComponent<VehicleList>(); });
  ASSERT_EQ(list->playerCars->size(), 11u);
  EXPECT_EQ(VehicleList::vehicleName(0), "Travis");
  EXPECT_EQ(VehicleList::vehicleName(8), "Chopper");
  EXPECT_EQ(VehicleList::vehicleName(10), "Tiger");
  EXPECT_FALSE((*list->playerCars)[9]) << "a template the build lacks leaves its slot empty";
  EXPECT_TRUE((*list->playerCars)[10]);
  EXPECT_EQ(VehicleList::Instance(), list);
}

}  // namespace
