// The eleven player vehicles and the traffic cars (their models, wheels turning on the wheel
// colliders; primitive shapes where a model does not load), the highway coin and the headlight beam.
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "content/vehicle/RoamKit.h"
#include "content/vehicle/VehicleDriver.h"
#include "content/vehicle/VehicleRoam.h"
#include "platform/assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "vehicle/ChopperSledge.h"
#include "vehicle/LightsSiren.h"
#include "vehicle/ProjectorRotation.h"
#include "vehicle/SetCOM.h"
#include "vehicle/TrafficCarController.h"
#include "vehicle/VehicleCameraConfig.h"
#include "vehicle/VehicleList.h"
#include "vehicle/WheelPoser.h"
#include "vehicle/rotator.h"

namespace roam {
namespace {

// Chooses the extras in buildVehicle: Service adds sirens, Helicopter adds a rotor and a skid
// runner and turns reverseCam off, Car adds nothing.
enum class Kind { Car, Service, Helicopter };

// One row of the catalogue. The row's position is the vehicle index, which also selects the name
// and the price, so rows cannot be reordered alone.
struct VehicleLook {
  eng::Vec4 colour;
  eng::Vec3 body;  // metres: width, height, length
  // Also scales the motor and brake torque in buildVehicle, so a heavier vehicle gets
  // proportionally stronger ones.
  float mass;
  float cameraDistance, cameraHeight;
  Kind kind;
};

// In catalogue order: Travis, Rebel, PD, Sahin, Chief, Iceberg, Monster, Medic, Chopper, Bull, Tiger.
const std::array<VehicleLook, VehicleList::kVehicleCount> kLooks{{
    {{0.85f, 0.2f, 0.15f, 1}, {1.9f, 1.0f, 4.2f}, 1200, 10.0f, 5.0f, Kind::Car},
    {{0.2f, 0.5f, 0.25f, 1}, {2.0f, 1.3f, 4.4f}, 1500, 10.0f, 5.0f, Kind::Car},
    {{0.1f, 0.15f, 0.4f, 1}, {1.9f, 1.1f, 4.6f}, 1400, 10.0f, 5.0f, Kind::Service},
    {{0.9f, 0.9f, 0.9f, 1}, {1.8f, 1.0f, 4.0f}, 1100, 9.0f, 4.5f, Kind::Car},
    {{0.8f, 0.1f, 0.1f, 1}, {2.2f, 1.6f, 5.0f}, 2200, 12.0f, 6.0f, Kind::Service},
    {{0.6f, 0.85f, 0.95f, 1}, {2.1f, 1.5f, 4.8f}, 2000, 11.0f, 5.5f, Kind::Car},
    {{0.3f, 0.8f, 0.2f, 1}, {2.6f, 1.8f, 4.6f}, 2600, 13.0f, 7.0f, Kind::Car},
    {{0.95f, 0.95f, 0.95f, 1}, {2.2f, 2.0f, 5.4f}, 2500, 12.0f, 6.0f, Kind::Service},
    {{0.25f, 0.25f, 0.3f, 1}, {2.0f, 1.8f, 6.0f}, 1800, 14.0f, 7.0f, Kind::Helicopter},
    {{0.95f, 0.6f, 0.1f, 1}, {2.4f, 1.6f, 5.6f}, 3000, 13.0f, 6.5f, Kind::Car},
    {{0.95f, 0.75f, 0.1f, 1}, {1.9f, 0.9f, 4.3f}, 1300, 9.0f, 4.0f, Kind::Car},
}};

constexpr eng::Vec4 kHeadlightColour{1.0f, 0.95f, 0.8f, 1.0f};
constexpr float kWheelRadius = 0.4f;

// Adds four wheels in a fixed order, the front pair first and negative x before positive in each
// pair. It takes the root's origin to be on the ground. VehicleDriver tells front from rear by the
// sign of z, and the helicopter's runner uses the first wheel.
std::vector<eng::WheelCollider*> addWheels(eng::Engine& e, eng::GameObject* root, eng::Vec3 body) {
  std::vector<eng::WheelCollider*> wheels;
  for (int i = 0; i < 4; ++i) {
    // For a body 1.9 wide and 4.2 long, x is 0.85 to either side, 0.1 inside the body's edge, and
    // z is 1.47 ahead or behind.
    const float x = (i % 2 ? 0.5f : -0.5f) * (body.x - 0.2f);
    const float z = (i < 2 ? 0.35f : -0.35f) * body.z;
    // The height is radius plus suspension travel, 0.7 in all: with the spring fully extended the
    // wheel hangs 0.3 lower, and its rim, another 0.4 down, just meets y = 0.
    eng::GameObject* wheel = object(e, i < 2 ? "Front Wheel" : "Rear Wheel", root, eng::Vec3(x, kWheelRadius + 0.3f, z));
    auto* collider = wheel->AddComponent<eng::WheelCollider>();
    collider->radius = kWheelRadius;
    collider->suspensionDistance = 0.3f;
    shape(e, "Tyre", eng::PrimitiveShape::Cylinder, eng::Vec3(0.0f), eng::Vec3(0.3f, 0.8f, 0.8f),
          eng::Vec4(0.1f, 0.1f, 0.1f, 1.0f), wheel)
        ->transform()
        .setLocalEulerAngles(eng::Vec3(0.0f, 0.0f, 90.0f));
    wheels.push_back(collider);
  }
  return wheels;
}

// The car's model file: "car_" and the catalogue or traffic name in lower case, spaces as '_'.
std::string carModelFile(std::string_view name) {
  std::string id(name);
  for (char& c : id) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "models/car_" + id + ".glb";
}

// The model stands on the ground a quarter metre below the hull's floor, as the wheels at rest.
constexpr float kModelBelowHull = 0.25f;

// The car's model, its wheel nodes posed from the wheel colliders each frame; false (and nothing
// added) when the model does not load, so the boxes show instead.
bool showCarModel(eng::Engine& e, eng::GameObject* root, std::string_view name, eng::Vec3 base,
                  const std::vector<eng::WheelCollider*>& wheels) {
  eng::GameObject* look = shape(e, "Model", eng::PrimitiveShape::Box, base + eng::Vec3(0.0f, kModelBelowHull, 0.0f),
                                eng::Vec3(1.0f), eng::Vec4(1.0f), root);
  auto* renderer = look->GetComponent<eng::MeshRenderer>();
  if (!renderer->setModel(eng::assetPath(carModelFile(name)))) {
    look->SetActive(false);
    return false;
  }
  auto* poser = look->AddComponent<WheelPoser>();
  poser->body = renderer;
  static const std::array<const char*, 4> nodes{"wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr"};
  for (std::size_t i = 0; i < wheels.size() && i < nodes.size(); ++i) poser->wheels.push_back({nodes[i], wheels[i]});
  for (eng::WheelCollider* wheel : wheels)
    if (eng::GameObject* tyre = wheel->gameObject()->child(0)) tyre->SetActive(false);
  return true;
}

// The roof a siren sits on: the model's cabin, or the boxes' taller one.
float roofOf(eng::Vec3 body, bool model) { return model ? 0.7f + body.y * 0.55f + 0.6f : 0.7f + body.y + 0.7f; }

void addSirens(eng::Engine& e, eng::GameObject* root, eng::Vec3 body, bool model) {
  auto* siren = root->AddComponent<LightsSiren>();
  siren->sirenOn = true;
  const float top = roofOf(body, model);  // on the cabin roof
  siren->lightGroup1 = {lamp(e, "Siren Red", root, eng::Vec3(-0.4f, top, 0.2f), eng::Vec4(1, 0.1f, 0.1f, 1), 0.0f)};
  siren->lightGroup2 = {lamp(e, "Siren Blue", root, eng::Vec3(0.4f, top, 0.2f), eng::Vec4(0.1f, 0.2f, 1, 1), 0.0f)};
  shape(e, "Light Bar", eng::PrimitiveShape::Box, eng::Vec3(0.0f, top, 0.2f), eng::Vec3(1.2f, 0.15f, 0.3f),
        eng::Vec4(0.8f, 0.8f, 0.9f, 1), root);
}

void addRotorsAndRunners(eng::Engine& e, eng::GameObject* root, eng::Vec3 body, eng::WheelCollider* firstWheel) {
  // With the helicopter's 1.8 high body the blade sits at 3.2, just over the cabin roof at 3.1.
  eng::GameObject* rotor = shape(e, "Main Rotor", eng::PrimitiveShape::Box, eng::Vec3(0.0f, body.y + 1.4f, 0.0f),
                                 eng::Vec3(9.0f, 0.05f, 0.3f), eng::Vec4(0.15f, 0.15f, 0.15f, 1), root);
  auto* spin = rotor->AddComponent<rotator>();
  spin->direction = eng::Vec3(0.0f, 1.0f, 0.0f);
  spin->speed = 720.0f;
  auto* runners = root->AddComponent<ChopperSledge>();
  // For this 2.0 wide body the first wheel is at x = -0.9, the same offset as the runner made
  // below, so wheel and runner are on the same side.
  runners->col = firstWheel;
  runners->sledge = shape(e, "Skid Runner", eng::PrimitiveShape::Box, eng::Vec3(-0.9f, 0.1f, 0.0f),
                          eng::Vec3(0.12f, 0.12f, 4.0f), eng::Vec4(0.6f, 0.6f, 0.6f, 1), root);
}

eng::GameObject* buildVehicle(eng::Engine& e, int index) {
  const VehicleLook& look = kLooks[static_cast<std::size_t>(index)];
  eng::GameObject* root = e.CreateObject(std::string(VehicleList::vehicleName(index)));
  root->setTag("Player");
  root->setLayer(eng::Layers::NameToLayer("Player"));
  auto* body = root->AddComponent<eng::Rigidbody>();
  body->setMass(look.mass);
  body->setAngularDrag(0.5f);
  body->setDrag(0.05f);
  auto* hull = root->AddComponent<eng::BoxCollider>();
  hull->size = look.body;
  hull->center = eng::Vec3(0.0f, 0.7f + look.body.y * 0.5f, 0.0f);

  auto* config = root->AddComponent<VehicleCameraConfig>();
  config->distance = look.cameraDistance;
  config->height = look.cameraHeight;
  config->reverseCam = look.kind != Kind::Helicopter;

  // A low centre of mass, set from a marker at the first frame, keeps the vehicle on its wheels.
  root->AddComponent<SetCOM>()->COM = object(e, "COM", root, eng::Vec3(0.0f, 0.5f, 0.0f));

  std::vector<eng::WheelCollider*> wheels = addWheels(e, root, look.body);
  const bool model = showCarModel(e, root, VehicleList::vehicleName(index), eng::Vec3(0.0f), wheels);
  if (!model) {
    shape(e, "Body", eng::PrimitiveShape::Box, hull->center, look.body, look.colour, root);
    shape(e, "Cabin", eng::PrimitiveShape::Box, hull->center + eng::Vec3(0.0f, look.body.y * 0.5f + 0.3f, -0.2f),
          eng::Vec3(look.body.x * 0.85f, 0.6f, look.body.z * 0.45f), eng::Vec4(0.2f, 0.25f, 0.3f, 1), root);
  }
  for (float side : {-0.6f, 0.6f}) {
    eng::Light* head = lamp(e, "Head light", root, eng::Vec3(side * look.body.x * 0.5f, 1.1f, look.body.z * 0.5f),
                            kHeadlightColour, 1.0f);
    head->type = eng::LightType::Spot;
    head->range = 40.0f;
    eng::GameObject* trail = object(e, "Light Trail", root, eng::Vec3(side * look.body.x * 0.5f, 1.0f, -look.body.z * 0.5f));
    auto* ribbon = trail->AddComponent<eng::TrailRenderer>();
    ribbon->time = 0.6f;
    ribbon->width = 0.2f;
    ribbon->color = eng::Vec4(1.0f, 0.15f, 0.1f, 0.8f);
  }
  object(e, "Shadow", root, eng::Vec3(0.0f, 3.0f, 0.0f))->AddComponent<ProjectorRotation>();
  if (look.kind == Kind::Service) addSirens(e, root, look.body, model);
  if (look.kind == Kind::Helicopter) addRotorsAndRunners(e, root, look.body, wheels.front());

  auto* driver = root->AddComponent<VehicleDriver>();
  driver->motorTorque = look.mass * 0.5f;
  driver->brakeTorque = look.mass * 2.5f;
  auto* horn = root->AddComponent<eng::AudioSource>();
  horn->playOnAwake = false;
  driver->hornSource = horn;
  driver->hornClip = eng::makeClip("horn", 0.6f);
  return root;
}

}  // namespace

// The traffic car's own origin is where its obstacle ray leaves: just ahead of its nose, outside
// its own colliders, at a height that meets the player's vehicle and every other traffic car.
constexpr float kTrafficRayHeight = 1.0f;  // above the road
constexpr float kTrafficRayLead = 0.3f;    // ahead of the overlap trigger
// The total extra length of the trigger, so half of it, 0.5, lies beyond each end of the hull.
constexpr float kTrafficTriggerMargin = 1.0f;

eng::Prefab trafficCarTemplate(int kind) {
  return [kind](eng::Engine& e) {
    static const std::array<const char*, 3> names{"Traffic Sedan", "Traffic Van", "Traffic Bus"};
    static const std::array<eng::Vec3, 3> bodies{eng::Vec3(1.9f, 1.2f, 4.3f), eng::Vec3(2.1f, 2.0f, 5.2f),
                                                 eng::Vec3(2.6f, 3.0f, 11.0f)};
    static const std::array<eng::Vec4, 3> colours{eng::Vec4(0.3f, 0.45f, 0.7f, 1), eng::Vec4(0.9f, 0.9f, 0.85f, 1),
                                                  eng::Vec4(0.9f, 0.55f, 0.1f, 1)};
    const std::size_t k = static_cast<std::size_t>(kind % 3);
    const eng::Vec3 size = bodies[k];
    // Where the body's ground point sits under the origin: low enough that the wheels reach the
    // road (the lane lock holds the height fixed), and behind the nose.
    constexpr float kGroundBelowRoad = 0.25f;
    const eng::Vec3 base(0.0f, -(kTrafficRayHeight + kGroundBelowRoad),
                         -(size.z * 0.5f + kTrafficTriggerMargin * 0.5f + kTrafficRayLead));
    eng::GameObject* car = e.CreateObject(names[k]);
    car->setLayer(eng::Layers::NameToLayer("TrafficCar"));
    car->transform().setLocalPosition(eng::Vec3(0.0f, kTrafficRayHeight, 0.0f));
    car->AddComponent<eng::Rigidbody>()->setMass(1000.0f + 800.0f * static_cast<float>(k));
    auto* hull = car->AddComponent<eng::BoxCollider>();
    hull->size = size;
    hull->center = base + eng::Vec3(0.0f, 0.7f + size.y * 0.5f, 0.0f);
    // The overlap rule between traffic cars reads this trigger, a little larger than the hull.
    auto* trigger = car->AddComponent<eng::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = size + eng::Vec3(0.4f, 0.2f, kTrafficTriggerMargin);
    trigger->center = hull->center;
    eng::GameObject* com = object(e, "CoM", car, base + eng::Vec3(0.0f, 0.6f, 0.0f));
    std::vector<eng::WheelCollider*> wheels = addWheels(e, car, size);
    for (eng::WheelCollider* wheel : wheels)
      wheel->transform().setLocalPosition(wheel->transform().localPosition() + base);
    if (!showCarModel(e, car, names[k], base, wheels))
      shape(e, "Body", eng::PrimitiveShape::Box, hull->center, size, colours[k], car);
    for (float side : {-0.4f, 0.4f}) {
      eng::Light* brake = lamp(e, "Brake Light", car, base + eng::Vec3(side * size.x, 1.2f, -size.z * 0.5f),
                               eng::Vec4(1.0f, 0.05f, 0.05f, 1.0f), 0.2f);
      auto* trail = brake->gameObject()->AddComponent<eng::TrailRenderer>();
      trail->time = 0.5f;
      trail->width = 0.15f;
      trail->color = eng::Vec4(1.0f, 0.1f, 0.1f, 0.7f);
      lamp(e, "Signal Light", car, base + eng::Vec3(side * size.x * 1.1f, 1.0f, size.z * 0.5f),
           eng::Vec4(1.0f, 0.6f, 0.0f, 1.0f), 0.0f);
    }
    auto* controller = car->AddComponent<TrafficCarController>();
    controller->CoM = com;
    controller->layer = eng::maskOf({"Default", "Player", "TrafficCar"});
    controller->engineTorque = 900.0f;
    controller->brake = 2500.0f;
    controller->maximumSpeed = 45.0f - 8.0f * static_cast<float>(k);
    return car;
  };
}

// The pool puts each coin's origin on the road; the coin floats at its own height above it. It is
// left out of rays, so traffic does not brake for coins.
eng::Prefab coinTemplate() {
  return [](eng::Engine& e) {
    constexpr float kCoinHeight = 1.2f;
    eng::GameObject* coin = e.CreateObject("Coin");
    // VehicleDriver pays by this tag, 25 for each coin; another tag changes the value or makes the
    // coin impossible to collect.
    coin->setTag("Coin");
    coin->setLayer(eng::Layers::IgnoreRaycast);
    eng::GameObject* face = shape(e, "Face", eng::PrimitiveShape::Cylinder, eng::Vec3(0.0f, kCoinHeight, 0.0f),
                                  eng::Vec3(0.9f, 0.1f, 0.9f), eng::Vec4(1.0f, 0.85f, 0.1f, 1.0f), coin);
    face->setLayer(eng::Layers::IgnoreRaycast);
    // Stands the disc on its edge. The root then spins about the vertical axis through the disc's
    // centre, so the coin turns on the spot.
    face->transform().setLocalEulerAngles(eng::Vec3(90.0f, 0.0f, 0.0f));
    auto* pick = coin->AddComponent<eng::SphereCollider>();
    // As a trigger it reports the contact to VehicleDriver::OnTriggerEnter without pushing the
    // vehicle.
    pick->isTrigger = true;
    // Equal to the coin's height, so the sphere reaches from the road up to 2.4 and overlaps a
    // passing hull, whose underside is at 0.7.
    pick->radius = 1.2f;
    pick->center = eng::Vec3(0.0f, kCoinHeight, 0.0f);
    auto* spin = coin->AddComponent<rotator>();
    spin->direction = eng::Vec3(0.0f, 1.0f, 0.0f);
    spin->speed = 120.0f;
    return coin;
  };
}

void addVehicleTemplates(eng::ResourceStore& resources) {
  // Only builders are registered here; a vehicle is made when its template runs. The index is
  // captured by value, since a reference would dangle once the loop ends.
  for (int i = 0; i < VehicleList::kVehicleCount; ++i)
    resources.addTemplate("PlayerVehicles/" + std::string(VehicleList::vehicleName(i)),
                          [i](eng::Engine& e) { return buildVehicle(e, i); });
  resources.addTemplate("LightShaft", [](eng::Engine& e) {
    // The root takes the headlight's pose; the beam lies along its forward axis.
    eng::GameObject* root = e.CreateObject("LightShaft");
    // With a cylinder two units tall, a scale of 4 makes the beam 8 long, and the centre at 4 puts
    // its near end exactly at the root.
    eng::GameObject* beam = shape(e, "Beam", eng::PrimitiveShape::Cylinder, eng::Vec3(0.0f, 0.0f, 4.0f),
                                  eng::Vec3(0.6f, 4.0f, 0.6f), eng::Vec4(1.0f, 0.95f, 0.7f, 0.25f), root);
    // Tips the cylinder's axis from y to z. The turn is made on the child, so the root's rotation
    // stays free for the headlight's pose.
    beam->transform().setLocalEulerAngles(eng::Vec3(90.0f, 0.0f, 0.0f));
    return root;
  });
}

}  // namespace roam
