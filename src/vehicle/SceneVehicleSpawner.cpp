// The driving scene's set-up, done once when the scene starts.
#include "vehicle/SceneVehicleSpawner.h"

#include <string>

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/LensFlareLayer.h"
#include "platform/render/Light.h"
#include "platform/render/TrailRenderer.h"
#include "platform/time.h"
#include "shared/Keys.h"
#include "vehicle/CoinsPooling.h"
#include "vehicle/RoadPooling.h"
#include "vehicle/TrafficPooling.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleCameraConfig.h"
#include "vehicle/VehicleSupport.h"
#include "economy/ScoreManager.h"

namespace {
// With this scale, 1 second of real time advances scaled game time by 1.2 seconds.
constexpr float kDrivingTimeScale = 1.2f;
constexpr int kDrivingFrameRate = 50;
// The Chopper's value in the enumeration has to equal its catalogue index, because setUpFreeRoam
// compares it with the saved car index.
constexpr int kChopper = static_cast<int>(VehicleList::Vehicle_List::Chopper);
// The highway start: a mass-independent shove so the vehicle rolls into the traffic at once.
constexpr float kHighwayPush = 250.0f;
// The same for each vehicle on the highway, whereas free roam takes these values from the
// vehicle's own VehicleCameraConfig.
constexpr float kHighwayCameraDistance = 6.5f;
constexpr float kHighwayCameraHeight = 7.5f;

// A counter read from the store saturates at the largest int instead of wrapping round.
void countPlay(keys::Key counter) {
  eng::PlayerPrefs::SetInt(counter, ScoreManager::saturatedAdd(eng::PlayerPrefs::GetInt(counter, 0), 1));
}

// The match is on the exact object name, space and capital included. A light renamed in a
// vehicle's template is neither dimmed by day nor given a shaft at night.
bool isHeadlight(const eng::Light& light) { return light.gameObject()->name() == "Head light"; }
}  // namespace

// Catalogue, camera and light shaft are fetched first because Spawn uses them right away. A
// missing one does not stop the start: placeVehicle refuses without a catalogue, and the steps
// that need the camera or the shaft log its absence.
void SceneVehicleSpawner::Start() {
  eng::Time::setTimeScale(kDrivingTimeScale);
  eng::Application::setTargetFrameRate(kDrivingFrameRate);
  if (VehicleList* list = VehicleList::Instance()) playerCars = list->playerCars;
  else eng::Debug::LogError("SceneVehicleSpawner: the scene has no VehicleList");
  carCamera = engine().FindObjectOfType<VehicleCamera>();
  lightShaft = vehicle::loadTemplate("LightShaft");
  // Without a stored choice the vehicle at index 0 is placed.
  Spawn(eng::PlayerPrefs::GetInt(keys::CarIndex, 0));
}

// Placement comes first, since the later steps work on the placed vehicle. If it fails, the flare
// option, the set-up and the dressing are skipped and no play is counted.
void SceneVehicleSpawner::Spawn(int carIndex) {
  eng::GameObject* car = placeVehicle(carIndex);
  if (!car) return;
  // Runs after placement so that the search for lights can also find those on the new vehicle.
  applyLensFlareOption();
  switch (_gameType) {
    case GameType::freeRoamMode: setUpFreeRoam(*car, carIndex); break;
    case GameType::highwayMode: setUpHighway(*car); break;
    case GameType::arenaMode: countPlay(keys::TotalArenaPlays); break;
  }
  if (_dayType == DayType::night) dressForNight(*car);
  else dressForDay(*car);
}

// An index the catalogue does not cover, or a slot the build left empty, places nothing; the
// scene still runs without a vehicle.
eng::GameObject* SceneVehicleSpawner::placeVehicle(int carIndex) {
  // The negative check has to come before the cast to size_t below, where -1 would become a huge
  // index. With 8 vehicles the indices 0 to 7 pass and 8 is refused.
  if (!playerCars || carIndex < 0 || carIndex >= static_cast<int>(playerCars->size())) {
    eng::Debug::LogError("SceneVehicleSpawner: no vehicle " + std::to_string(carIndex) + " in the catalogue");
    return nullptr;
  }
  const eng::Prefab& entry = (*playerCars)[static_cast<std::size_t>(carIndex)];
  if (!entry) {
    eng::Debug::LogError("SceneVehicleSpawner: the catalogue slot of vehicle " + std::to_string(carIndex) + " is empty");
    return nullptr;
  }
  eng::GameObject* car = engine().Instantiate(entry, transform().position(), transform().rotation());
  vehicle_ = car;
  return car;
}

void SceneVehicleSpawner::applyLensFlareOption() {
  // An unset option reads as 0 and counts as off. When it is on nothing is changed, so the scene
  // keeps the flares it was set up with.
  if (eng::PlayerPrefs::GetInt(keys::LensFlares, 0) != 0) return;
  for (eng::Light* light : engine().FindObjectsOfType<eng::Light>()) light->flare = nullptr;
  for (eng::Camera* camera : engine().FindObjectsOfType<eng::Camera>())
    if (auto* flares = camera->gameObject()->GetComponent<eng::LensFlareLayer>()) flares->setEnabled(false);
}

void SceneVehicleSpawner::setUpFreeRoam(eng::GameObject& car, int carIndex) {
  if (VehicleCamera* camera = carCamera.get()) {
    camera->playerCar = &car;
    // Without a config the camera still gets the vehicle, but keeps the distance and height it
    // already had.
    if (auto* config = car.GetComponent<VehicleCameraConfig>()) {
      camera->distance = config->distance;
      camera->height = config->height;
      camera->reverseCam = config->reverseCam;
    } else {
      eng::Debug::LogError("SceneVehicleSpawner: vehicle '" + car.name() + "' has no VehicleCameraConfig");
    }
  } else {
    eng::Debug::LogError("SceneVehicleSpawner: the scene has no VehicleCamera");
  }
  // The helicopter takes off from the ground: the landing platforms of the other vehicles go.
  if (carIndex == kChopper)
    if (eng::GameObject* platforms = engine().Find("Platforms")) platforms->SetActive(false);
  // Counted even when the camera or its config is missing, as the vehicle has been placed by then.
  countPlay(keys::FreeRoamPlays);
}

// Traffic and coins are laid out around the vehicle before it gets its push.
void SceneVehicleSpawner::setUpHighway(eng::GameObject& car) {
  RoadPooling* road = RoadPooling::Instance();
  TrafficPooling* traffic = TrafficPooling::Instance();
  CoinsPooling* coins = CoinsPooling::Instance();
  // The player is set on each pool found before the first Initializing call; TrafficPooling, for
  // one, lays out nothing while its player is unset. A missing pool is logged and the others still
  // run.
  if (road) road->player = &car;
  if (traffic) traffic->player = &car;
  if (coins) coins->player = &car;
  if (road) road->Initializing();
  else eng::Debug::LogError("SceneVehicleSpawner: the highway has no RoadPooling");
  if (traffic) traffic->Initializing();
  else eng::Debug::LogError("SceneVehicleSpawner: the highway has no TrafficPooling");
  if (coins) coins->Initializing();
  else eng::Debug::LogError("SceneVehicleSpawner: the highway has no CoinsPooling");

  // The push is given in the vehicle's own frame although it is its world forward: on a road
  // along +z both agree, and that is how the highway scenes are laid out.
  if (auto* body = car.GetComponent<eng::Rigidbody>())
    body->AddRelativeForce(car.transform().forward() * kHighwayPush, eng::ForceMode::Acceleration);
  else eng::Debug::LogError("SceneVehicleSpawner: vehicle '" + car.name() + "' has no Rigidbody");

  if (VehicleCamera* camera = carCamera.get()) {
    camera->playerCar = &car;
    camera->distance = kHighwayCameraDistance;
    camera->height = kHighwayCameraHeight;
    camera->reverseCam = false;
  } else {
    eng::Debug::LogError("SceneVehicleSpawner: the scene has no VehicleCamera");
  }
  countPlay(keys::TotalHighwayPlays);
}

void SceneVehicleSpawner::dressForDay(eng::GameObject& car) {
  for (eng::TrailRenderer* trail : car.GetComponentsInChildren<eng::TrailRenderer>()) trail->setEnabled(false);
  // Headlights are dimmed to zero rather than disabled, and the vehicle's other lights keep their
  // intensity.
  for (eng::Light* light : car.GetComponentsInChildren<eng::Light>())
    if (isHeadlight(*light)) light->intensity = 0.0f;
}

void SceneVehicleSpawner::dressForNight(eng::GameObject& car) {
  car.SendMessage("EnableNightMode");
  for (eng::TrailRenderer* trail : car.GetComponentsInChildren<eng::TrailRenderer>()) trail->setEnabled(true);
  bool shaftMissingReported = false;
  // A missing shaft template costs only the beams: each headlight is still lit, and the flag keeps
  // the error to one line per call however many headlights there are.
  for (eng::Light* light : car.GetComponentsInChildren<eng::Light>()) {
    if (!isHeadlight(*light)) continue;
    light->intensity = 1.0f;
    if (!lightShaft) {
      if (!shaftMissingReported) eng::Debug::LogError("SceneVehicleSpawner: no \"LightShaft\" template for the headlights");
      shaftMissingReported = true;
      continue;
    }
    // A child of the headlight, so the beam follows the vehicle.
    eng::GameObject* shaft =
        engine().Instantiate(lightShaft, light->transform().position(), light->transform().rotation());
    if (shaft) shaft->SetParent(light->gameObject(), true);
  }
}
