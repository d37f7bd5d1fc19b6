// The template's content keeps the contract the components rely on: what every vehicle template
// carries, the traffic cars' names and layer, a road of exactly 241.4 m, and a build list that
// starts with the template's menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/vehicle/VehicleRoam.h"
#include "platform/log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Button.h"
#include "vehicle/ChopperSledge.h"
#include "vehicle/LevelHandler.h"
#include "vehicle/LightsSiren.h"
#include "vehicle/MenuHandlerMainMenu.h"
#include "vehicle/RoadPooling.h"
#include "vehicle/SetCOM.h"
#include "vehicle/TrafficCarController.h"
#include "vehicle/TrafficPooling.h"
#include "vehicle/VehicleCameraConfig.h"
#include "vehicle/VehicleList.h"

#include <glm/gtc/quaternion.hpp>

using namespace eng;

namespace {

// Checks the template's content by using it the way the game does: the content is registered with
// an Engine, then a template is instantiated or a scene opened by its build index, and after a few
// frames the live objects are read. Registration has to come before a scene or a named vehicle
// template is looked up, while the traffic templates can be had without it. The pools and the menu
// are found through their Instance calls, which need their scene to be running. This helper counts
// the lamps with exactly the given name, adding 1 for each match.
int lightsNamed(GameObject* root, const std::string& name) {
  int n = 0;
  for (Light* l : root->GetComponentsInChildren<Light>()) n += l->gameObject()->name() == name;
  return n;
}

TEST(VehicleContent, EveryVehicleTemplateCarriesWhatTheSceneCodeNeeds) {
  Engine engine;
  roam::registerVehicleRoam(engine);
  // The index is kept along with the name because it also decides which special parts a vehicle
  // must have, further down.
  for (int i = 0; i < VehicleList::kVehicleCount; ++i) {
    const std::string name(VehicleList::vehicleName(i));
    const Prefab* prefab = engine.resources().objectTemplate("PlayerVehicles/" + name);
    // An assertion, since the template is dereferenced on the next line.
    ASSERT_NE(prefab, nullptr) << name;
    GameObject* car = engine.Instantiate(*prefab);
    // The copy bears the plain template name, with nothing appended to it.
    EXPECT_EQ(car->name(), name);
    // The tag matters beyond this test: the vehicle is looked up by it in the scenes.
    EXPECT_EQ(car->tag(), "Player") << name;
    EXPECT_NE(car->GetComponent<Rigidbody>(), nullptr) << name;
    EXPECT_NE(car->GetComponent<VehicleCameraConfig>(), nullptr) << name;
    EXPECT_EQ(car->GetComponentsInChildren<WheelCollider>().size(), 4u) << name;
    EXPECT_EQ(lightsNamed(car, "Head light"), 2) << name;
    EXPECT_FALSE(car->GetComponentsInChildren<TrailRenderer>().empty()) << name;
    // Compared in both directions: index 8 must have the runners, and the other vehicles must not.
    EXPECT_EQ(car->GetComponent<ChopperSledge>() != nullptr, i == 8) << name;
    const bool service = i == 2 || i == 4 || i == 7;
    // Likewise, indices 2, 4 and 7 carry a siren and the rest have none.
    EXPECT_EQ(car->GetComponent<LightsSiren>() != nullptr, service) << name;
    engine.Destroy(car);
  }
  EXPECT_NE(engine.resources().objectTemplate("LightShaft"), nullptr);
}

TEST(VehicleContent, TrafficCarsHaveTheirLampsTriggerAndLayer) {
  Engine engine;
  for (int kind = 0; kind < 3; ++kind) {
    GameObject* car = engine.Instantiate(roam::trafficCarTemplate(kind));
    EXPECT_EQ(car->layer(), Layers::NameToLayer("TrafficCar"));
    EXPECT_NE(car->GetComponent<TrafficCarController>(), nullptr);
    EXPECT_TRUE(car->GetComponent<TrafficCarController>()->CoM);
    EXPECT_GE(lightsNamed(car, "Brake Light"), 1);
    EXPECT_GE(lightsNamed(car, "Signal Light"), 1);
    bool trigger = false;
    // The car may have several boxes; one trigger among them is enough.
    for (BoxCollider* box : car->GetComponents<BoxCollider>()) trigger = trigger || box->isTrigger;
    EXPECT_TRUE(trigger);
    for (Light* l : car->GetComponentsInChildren<Light>()) {
      // The trail has to be on the brake lamp's own object, not merely somewhere in the car;
      // signal lamps are not held to this.
      if (l->gameObject()->name() == "Brake Light") {
        EXPECT_NE(l->gameObject()->GetComponent<TrailRenderer>(), nullptr);
      }
    }
  }
}

TEST(VehicleContent, TheMenuIsTheFirstSceneAndEveryStageLoads) {
  Engine engine;
  roam::registerVehicleRoam(engine);
  ASSERT_EQ(engine.scenes().sceneCount(), static_cast<int>(roam::kRoamScenes.size()));
  EXPECT_EQ(engine.scenes().buildList()[0].name, "VehicleMenu");
  for (const char* stage : {"Arena", "Town_Highway", "Town_Highway_Night"}) EXPECT_GE(engine.scenes().buildIndexOf(stage), 0) << stage;
  // Lines written during registration are dropped, so that what is found below belongs to the
  // scene being run.
  Debug::clear();
  for (int i = 0; i < engine.scenes().sceneCount(); ++i) {
    engine.scenes().switchNow(i);
    // Several frames, so that errors raised by the components' updates are caught as well as those
    // from building the scene.
    engine.RunFrames(30);
    for (const LogLine& line : Debug::lines())
      EXPECT_NE(line.level, LogLevel::Error) << engine.scenes().activeSceneName() << ": " << line.text;
    // Cleared after each scene, so an error is reported under the scene that caused it and not
    // again under the next.
    Debug::clear();
  }
}

TEST(VehicleContent, TheHighwayRoadSpansExactlyItsJumpAndTheTrafficWindowFits) {
  Engine engine;
  roam::registerVehicleRoam(engine);
  engine.scenes().switchNow(engine.scenes().buildIndexOf("Town_Highway"));
  engine.Frame();
  RoadPooling* road = RoadPooling::Instance();
  ASSERT_NE(road, nullptr);
  // Starting values far outside the road, so the first segment replaces both.
  float first = 1e9f, last = -1e9f, length = 0.0f;
  for (const auto& segment : road->road) {
    const float z = segment->transform().position().z;
    // The 0.3 m seam is shared out as 0.15 m at each end: a segment scaled to 39.7 m gives a half
    // of 19.85 + 0.15 = 20 and so counts as 40 m.
    const float half = segment->transform().localScale().z * 0.5f + 0.15f;  // each leaves a 0.3 m seam
    first = std::min(first, z - half);
    last = std::max(last, z + half);
    length += half * 2.0f;
  }
  EXPECT_NEAR(last - first, RoadPooling::kRoadSetLength, 1e-3f);
  // The span and the sum are both needed. A gap between segments makes the span longer than the
  // sum, and an overlap makes it shorter, so the span alone could be right for a badly laid road.
  EXPECT_NEAR(length, RoadPooling::kRoadSetLength, 1e-3f);
  TrafficPooling* traffic = TrafficPooling::Instance();
  ASSERT_NE(traffic, nullptr);
  EXPECT_EQ(traffic->pooledObjects.size(), 20u);
  // The bound works out at 511 m.
  EXPECT_GT(traffic->distance, 499.0f + 12.0f) << "beyond the spawn window, or every car jumps every frame";
}

TEST(VehicleContent, TheHighwayVehicleKeepsItsStartPushWhileItsMarkerSetsItsCentreOfMass) {
  Engine engine;
  roam::registerVehicleRoam(engine);
  engine.scenes().switchNow(engine.scenes().buildIndexOf("Town_Highway"));
  // A few frames, so that the start push and the marker have both taken effect; setting one must
  // not undo the other.
  engine.RunFrames(3);
  GameObject* car = engine.FindWithTag("Player");
  ASSERT_NE(car, nullptr);
  ASSERT_NE(car->GetComponent<SetCOM>(), nullptr);
  auto* body = car->GetComponent<Rigidbody>();
  EXPECT_EQ(body->centerOfMass(), Vec3(0.0f, 0.5f, 0.0f));
  EXPECT_GT(body->velocity().z, 4.0f) << "nobody drives it: only the start push moves it";
}

TEST(VehicleContent, HighwayTrafficDrivesOnInsteadOfJumpingAheadEveryStep) {
  Engine engine;
  roam::registerVehicleRoam(engine);
  engine.scenes().switchNow(engine.scenes().buildIndexOf("Town_Highway"));
  // The pool settles first, so that the initial placing of the cars is not counted as jumps.
  engine.RunFrames(5);
  TrafficPooling* traffic = TrafficPooling::Instance();
  ASSERT_NE(traffic, nullptr);
  std::vector<float> lastZ;
  for (const auto& car : traffic->pooledObjects) lastZ.push_back(car->transform().position().z);
  int jumps = 0;
  // With 20 cars over 100 frames there are 2000 steps to judge. A pool that moved every car in
  // every step would count 2000 jumps, far over the limit of 20.
  for (int frame = 0; frame < 100; ++frame) {
    engine.Frame();
    for (std::size_t i = 0; i < lastZ.size(); ++i) {
      const float z = traffic->pooledObjects[i]->transform().position().z;
      // More than 10 m in one frame, in either direction, is a move made by the pool; driving
      // covers far less than that.
      jumps += std::fabs(z - lastZ[i]) > 10.0f;
      // The reference moves along each frame, so steps are measured and not the distance driven
      // since the start.
      lastZ[i] = z;
    }
  }
  EXPECT_LT(jumps, 20) << "a car jumps only when it falls behind or meets another car";
}

TEST(VehicleContent, ALockedModeButtonCannotBePressedUntilUnlocked) {
  Engine engine;
  roam::registerVehicleRoam(engine);
  engine.StartFirstScene();
  engine.Frame();
  // The panel is reached through its canvas and switched on by hand, without going through the
  // menu's own buttons.
  GameObject* panel = engine.Find("MenuCanvas")->FindChild("GameType");
  ASSERT_NE(panel, nullptr);
  panel->SetActive(true);
  // Gives the panel's components time to set up the buttons before they are read.
  engine.RunFrames(2);
  Button* highway = panel->FindChild("HighwayButton")->GetComponent<Button>();
  Button* freeRide = panel->FindChild("FreeRideButton")->GetComponent<Button>();
  // The free ride is the counter-check: a panel on which no button could be pressed would fail
  // here.
  EXPECT_TRUE(freeRide->pressable());
  EXPECT_FALSE(highway->pressable());
  EXPECT_TRUE(highway->gameObject()->FindChild("Price Label")->activeSelf());
  // As the checks below show, 2 is the number that unlocks the highway. The button and its label
  // follow in the next frame, not within the call.
  panel->GetComponent<LevelHandler>()->Purchase(2);
  engine.Frame();
  EXPECT_TRUE(highway->pressable());
  EXPECT_FALSE(highway->gameObject()->FindChild("Price Label")->activeSelf());
}


// A traffic car of the template and what stands in its lane ahead of it: the car must brake for
// the player's vehicle and for every kind of traffic car, and keep driving past a coin.
TEST(VehicleContent, TrafficBrakesForThePlayerAndForTrafficInItsLaneButNotForCoins) {
  enum class Ahead { Nothing, Player, Sedan, Van, Bus, Coin };
  struct Case {
    const char* name;
    Ahead ahead;
    bool brakes;
  } cases[] = {{"clear road", Ahead::Nothing, false}, {"player", Ahead::Player, true}, {"sedan", Ahead::Sedan, true},
               {"van", Ahead::Van, true},             {"bus", Ahead::Bus, true},       {"coin", Ahead::Coin, false}};
  for (const Case& c : cases) {
    // Each of the six situations is tried with the three kinds of traffic car, 18 runs in all.
    // Every run has its own engine, so no obstacle is left over from the one before.
    for (int kind = 0; kind < 3; ++kind) {
      Engine engine;
      roam::registerVehicleRoam(engine);
      const Prefab* player = engine.resources().objectTemplate("PlayerVehicles/" + std::string(VehicleList::vehicleName(0)));
      ASSERT_NE(player, nullptr);
      // With no rotation the car looks along positive z, so an object at a larger z in the same
      // lane is ahead of it.
      GameObject* car = engine.Instantiate(roam::trafficCarTemplate(kind), Vec3(0.0f, 1.0f, 0.0f), Quat(1, 0, 0, 0));
      // The player's vehicle is always in the scene; it stands far behind unless it is the obstacle.
      engine.Instantiate(*player, Vec3(0.0f, 0.0f, c.ahead == Ahead::Player ? 7.0f : -60.0f), Quat(1, 0, 0, 0));
      // The sedan and the van stand at z 12, the bus at 16 and the player at 7. The coin at 5 is
      // nearer than them all, so it cannot be ignored merely for being out of range.
      const Vec3 ahead(0.0f, 1.0f, 12.0f);
      if (c.ahead == Ahead::Sedan) engine.Instantiate(roam::trafficCarTemplate(0), ahead, Quat(1, 0, 0, 0));
      if (c.ahead == Ahead::Van) engine.Instantiate(roam::trafficCarTemplate(1), ahead, Quat(1, 0, 0, 0));
      if (c.ahead == Ahead::Bus) engine.Instantiate(roam::trafficCarTemplate(2), ahead + Vec3(0, 0, 4), Quat(1, 0, 0, 0));
      if (c.ahead == Ahead::Coin) engine.Instantiate(roam::coinTemplate(), Vec3(0.0f, 0.0f, 5.0f), Quat(1, 0, 0, 0));
      // The order matters here. The frame lets the components start, SyncTransforms brings the
      // colliders to where the objects now stand, and the velocity is cleared so that the car is
      // judged at rest. Only then is one physics step of the controller run by hand, so that the
      // torques read below come from exactly that step.
      engine.Frame();
      Physics::SyncTransforms();
      auto* controller = car->GetComponent<TrafficCarController>();
      car->GetComponent<Rigidbody>()->setVelocity(Vec3(0.0f));
      controller->FixedUpdate();
      // With no wheels the loop below would check nothing and still pass.
      ASSERT_FALSE(controller->wc.empty());
      for (const auto& wheel : controller->wc) {
        // Brake and engine exclude each other: one torque is at its full setting while the other
        // is zero.
        EXPECT_FLOAT_EQ(wheel->brakeTorque, c.brakes ? controller->brake : 0.0f) << c.name << ", traffic kind " << kind;
        EXPECT_FLOAT_EQ(wheel->motorTorque, c.brakes ? 0.0f : controller->engineTorque) << c.name << ", traffic kind " << kind;
      }
    }
  }
}

// The vehicle shown in the showroom turns with the turntable, and stays on its spot.
TEST(VehicleContent, TheShownVehicleTurnsWithTheTurntable) {
  Engine engine;
  roam::registerVehicleRoam(engine);
  engine.StartFirstScene();
  engine.RunFrames(60);  // past the showroom's cool-down
  ASSERT_NE(MenuHandlerMainMenu::Instance(), nullptr);
  // Opens the showroom directly; without it the vehicle would not be on show.
  MenuHandlerMainMenu::Instance()->ShowroomMenu();
  engine.RunFrames(2);
  GameObject* table = nullptr;
  for (GameObject* o : engine.allObjects())
    if (o->name() == "Turntable") table = o;
  ASSERT_NE(table, nullptr);
  GameObject* shown = engine.FindWithTag("Player");
  ASSERT_NE(shown, nullptr);
  // The vehicle's rotation as seen from the table. It stays constant as long as the two turn
  // together, however far the table has gone.
  auto relative = [&] { return glm::inverse(table->transform().rotation()) * shown->transform().rotation(); };
  const Quat before = relative();
  const Vec3 spot = shown->transform().position();
  const Quat tableBefore = table->transform().rotation();
  // 40 frames at 0.3 degrees make the 12 degrees expected below.
  engine.RunFrames(40);
  const float tableTurn = glm::degrees(glm::angle(glm::inverse(tableBefore) * table->transform().rotation()));
  EXPECT_NEAR(tableTurn, 12.0f, 0.5f) << "0.3 degrees a frame";
  const Quat after = relative();
  // This would also hold if nothing moved at all, so it has its meaning only together with the
  // check of the table's own turn above.
  EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(before) * after)), 0.0f, 0.5f) << "it turns with the table";
  EXPECT_NEAR(glm::length(shown->transform().position() - spot), 0.0f, 0.05f) << "it stays on its spot";
}

// The highway's coins float at the height their template gives them, however the pool places
// them, and rays (the traffic's obstacle ray) pass them by.
TEST(VehicleContent, HighwayCoinsFloatAtTheirTemplatesHeight) {
  Engine engine;
  roam::registerVehicleRoam(engine);
  engine.scenes().switchNow(engine.scenes().buildIndexOf("Town_Highway"));
  engine.RunFrames(5);
  int coins = 0;
  for (GameObject* o : engine.allObjects()) {
    // Coins that are switched off in the pool are passed over, since they have no place on the
    // road yet.
    if (o->tag() != "Coin" || !o->activeInHierarchy()) continue;
    ++coins;
    // The coin's root stands at road height and its visible children 1.2 m above it, so the pool
    // can place the root without knowing the height.
    const float road = o->transform().position().y;
    for (GameObject* child : o->children())
      EXPECT_NEAR(child->transform().position().y - road, 1.2f, 1e-3f) << "the coin's face";
    EXPECT_EQ(o->layer(), Layers::IgnoreRaycast);
  }
  // Guards against a pass with no active coin, where the checks in the loop would never run.
  EXPECT_GT(coins, 0);
}

}  // namespace
