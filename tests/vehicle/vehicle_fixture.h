// Small driving scenes for the vehicle tests: test vehicles registered as the catalogue's
// templates, traffic cars, a spawner with its camera and pools.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"
#include "platform/render/TrailRenderer.h"
#include "vehicle/TrafficCarController.h"
#include "vehicle/VehicleCameraConfig.h"
#include "vehicle/VehicleList.h"

namespace vehicletest {

// Answers the named messages the template sends to a vehicle, counting them.
class MessageProbe : public eng::Component {
  ENG_COMPONENT(MessageProbe)
  ENG_OPERATIONS
 public:
  int nightModes = 0, disables = 0, horns = 0;
  void EnableNightMode() { ++nightModes; }
  void DisableController() { ++disables; }
  void Horn() { ++horns; }
};

inline const eng::OperationTable* MessageProbe::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<MessageProbe>({
      {"EnableNightMode", &MessageProbe::EnableNightMode},
      {"DisableController", &MessageProbe::DisableController},
      {"Horn", &MessageProbe::Horn},
  });
  return &table;
}

// A player vehicle: body without gravity (nothing to stand on), camera settings, two headlights,
// a tail lamp and a light trail.
inline eng::GameObject* makeTestVehicle(eng::Engine& e, const std::string& name) {
  eng::GameObject* root = e.CreateObject(name);
  root->setTag("Player");
  root->AddComponent<eng::Rigidbody>()->setUseGravity(false);
  auto* config = root->AddComponent<VehicleCameraConfig>();
  config->distance = 8.0f;
  config->height = 3.0f;
  root->AddComponent<MessageProbe>();
  for (float side : {-0.8f, 0.8f}) {
    eng::GameObject* lamp = e.CreateObject("Head light", root);
    lamp->transform().setLocalPosition(eng::Vec3(side, 0.5f, 2.0f));
    lamp->AddComponent<eng::Light>()->intensity = 0.5f;
  }
  e.CreateObject("Tail light", root)->AddComponent<eng::Light>()->intensity = 0.5f;
  e.CreateObject("Light Trail", root)->AddComponent<eng::TrailRenderer>();
  return root;
}

// Registers every catalogue template except those named in `missing`, and "LightShaft".
inline void registerVehicles(eng::Engine& engine, const std::vector<std::string>& missing = {}) {
  for (int i = 0; i < VehicleList::kVehicleCount; ++i) {
    std::string name(VehicleList::vehicleName(i));
    bool skip = false;
    for (const auto& m : missing) skip = skip || m == name;
    if (skip) continue;
    engine.resources().addTemplate("PlayerVehicles/" + name, [name](eng::Engine& e) { return makeTestVehicle(e, name); });
  }
  engine.resources().addTemplate("LightShaft", [](eng::Engine& e) { return e.CreateObject("LightShaft"); });
}

struct TrafficCarOptions {
  bool kinematic = false;
  eng::LayerMask obstacleMask = 0;
};

// A traffic car: body, trigger, four wheels, a brake light with its trail and a hazard light.
inline eng::GameObject* makeTrafficCar(eng::Engine& e, const std::string& name, TrafficCarOptions options = {}) {
  eng::GameObject* car = e.CreateObject(name);
  car->setLayer(eng::Layers::NameToLayer("TrafficCar"));
  car->transform().setLocalPosition(eng::Vec3(3.0f, 0.6f, 9.0f));
  auto* body = car->AddComponent<eng::Rigidbody>();
  body->setUseGravity(false);
  body->setIsKinematic(options.kinematic);
  auto* trigger = car->AddComponent<eng::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = eng::Vec3(2.0f, 1.5f, 4.0f);
  eng::GameObject* com = e.CreateObject("CoM", car);
  com->transform().setLocalPosition(eng::Vec3(0.0f, -0.3f, 0.0f));
  for (int i = 0; i < 4; ++i) {
    eng::GameObject* wheel = e.CreateObject("Wheel", car);
    wheel->transform().setLocalPosition(eng::Vec3(i % 2 ? 0.9f : -0.9f, -0.3f, i < 2 ? 1.4f : -1.4f));
    wheel->AddComponent<eng::WheelCollider>();
  }
  eng::GameObject* brakeLight = e.CreateObject("Brake Light", car);
  brakeLight->AddComponent<eng::Light>()->intensity = 1.0f;
  brakeLight->AddComponent<eng::TrailRenderer>();
  e.CreateObject("Signal Light", car)->AddComponent<eng::Light>()->intensity = 0.0f;
  auto* controller = car->AddComponent<TrafficCarController>();
  controller->CoM = com;
  controller->layer = options.obstacleMask;
  return car;
}

inline eng::Prefab trafficTemplate(const std::string& name, TrafficCarOptions options = {}) {
  return [name, options](eng::Engine& e) { return makeTrafficCar(e, name, options); };
}

}  // namespace vehicletest
