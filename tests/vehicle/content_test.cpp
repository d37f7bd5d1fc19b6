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
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Button.h"
#include "vehicle/ChopperSledge.h"
#include "vehicle/LevelHandler.h"
#include "vehicle/LightsSiren.h"
#include "vehicle/RoadPooling.h"
#include "vehicle/SetCOM.h"
#include "vehicle/TrafficCarController.h"
#include "vehicle/TrafficPooling.h"
#include "vehicle/VehicleCameraConfig.h"
#include "vehicle/VehicleList.h"

using namespace eng;

namespace {

int lightsNamed(GameObject* root, const std::string& name) {
  int n = 0;
  for (Light* l : root->GetComponentsInChildren<Light>()) n += l->gameObject()->name() == name;
  return n;
}

TEST(VehicleContent, EveryVehicleTemplateCarriesWhatTheSceneCodeNeeds) {
  Engine engine;
  roam::registerVehicleRoam(engine);
  for (int i = 0; i < VehicleList::kVehicleCount; ++i) {
    const std::string name(VehicleList::vehicleName(i));
    const Prefab* prefab = engine.resources().objectTemplate("PlayerVehicles/" + name);
    ASSERT_NE(prefab, nullptr) << name;
    GameObject* car = engine.Instantiate(*prefab);
    EXPECT_EQ(car->name(), name);
    EXPECT_EQ(car->tag(), "Player") << name;
    EXPECT_NE(car->GetComponent<Rigidbody>(), nullptr) << name;
    EXPECT_NE(car->GetComponent<VehicleCameraConfig>(), nullptr) << name;
    EXPECT_EQ(car->GetComponentsInChildren<WheelCollider>().size(), 4u) << name;
    EXPECT_EQ(lightsNamed(car, "Head light"), 2) << name;
    EXPECT_FALSE(car->GetComponentsInChildren<TrailRenderer>().empty()) << name;
    EXPECT_EQ(car->GetComponent<ChopperSledge>() != nullptr, i == 8) << name;
    const bool service = i == 2 || i == 4 || i == 7;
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
    for (BoxCollider* box : car->GetComponents<BoxCollider>()) trigger = trigger || box->isTrigger;
    EXPECT_TRUE(trigger);
    for (Light* l : car->GetComponentsInChildren<Light>()) {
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
  Debug::clear();
  for (int i = 0; i < engine.scenes().sceneCount(); ++i) {
    engine.scenes().switchNow(i);
    engine.RunFrames(30);
    for (const LogLine& line : Debug::lines())
      EXPECT_NE(line.level, LogLevel::Error) << engine.scenes().activeSceneName() << ": " << line.text;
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
  float first = 1e9f, last = -1e9f, length = 0.0f;
  for (const auto& segment : road->road) {
    const float z = segment->transform().position().z;
    const float half = segment->transform().localScale().z * 0.5f + 0.15f;  // each leaves a 0.3 m seam
    first = std::min(first, z - half);
    last = std::max(last, z + half);
    length += half * 2.0f;
  }
  EXPECT_NEAR(last - first, RoadPooling::kRoadSetLength, 1e-3f);
  EXPECT_NEAR(length, RoadPooling::kRoadSetLength, 1e-3f);
  TrafficPooling* traffic = TrafficPooling::Instance();
  ASSERT_NE(traffic, nullptr);
  EXPECT_EQ(traffic->pooledObjects.size(), 20u);
  EXPECT_GT(traffic->distance, 499.0f + 12.0f) << "beyond the spawn window, or every car jumps every frame";
}

TEST(VehicleContent, TheHighwayVehicleKeepsItsStartPushWhileItsMarkerSetsItsCentreOfMass) {
  Engine engine;
  roam::registerVehicleRoam(engine);
  engine.scenes().switchNow(engine.scenes().buildIndexOf("Town_Highway"));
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
  engine.RunFrames(5);
  TrafficPooling* traffic = TrafficPooling::Instance();
  ASSERT_NE(traffic, nullptr);
  std::vector<float> lastZ;
  for (const auto& car : traffic->pooledObjects) lastZ.push_back(car->transform().position().z);
  int jumps = 0;
  for (int frame = 0; frame < 100; ++frame) {
    engine.Frame();
    for (std::size_t i = 0; i < lastZ.size(); ++i) {
      const float z = traffic->pooledObjects[i]->transform().position().z;
      jumps += std::fabs(z - lastZ[i]) > 10.0f;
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
  GameObject* panel = engine.Find("MenuCanvas")->FindChild("GameType");
  ASSERT_NE(panel, nullptr);
  panel->SetActive(true);
  engine.RunFrames(2);
  Button* highway = panel->FindChild("HighwayButton")->GetComponent<Button>();
  Button* freeRide = panel->FindChild("FreeRideButton")->GetComponent<Button>();
  EXPECT_TRUE(freeRide->pressable());
  EXPECT_FALSE(highway->pressable());
  EXPECT_TRUE(highway->gameObject()->FindChild("Price Label")->activeSelf());
  panel->GetComponent<LevelHandler>()->Purchase(2);
  engine.Frame();
  EXPECT_TRUE(highway->pressable());
  EXPECT_FALSE(highway->gameObject()->FindChild("Price Label")->activeSelf());
}

}  // namespace
