// Creating the traffic cars once and recycling them every frame.
#include "vehicle/TrafficPooling.h"

#include <algorithm>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random.h"
#include "vehicle/TrafficCarController.h"

namespace {
constexpr int kLaneLock = 118;  // x and y position and every rotation frozen: the car runs along z only
constexpr float kBehindLimit = 20.0f;

// Needed again after each recycling, because a hit by the player clears the constraints.
void lockToLane(eng::GameObject& car) {
  if (auto* body = car.GetComponent<eng::Rigidbody>()) body->setConstraints(kLaneLock);
}

// The list must not be empty; callers check that first. The upper end of the integer range is left
// out, so 3 lanes give the indices 0 to 2.
float drawLane(const std::vector<float>& lanes) {
  return lanes[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(lanes.size())))];
}
}  // namespace

void TrafficPooling::Update() { AnimateObjects(); }

void TrafficPooling::Initializing() {
  poolableCount = static_cast<int>(trafficCars.size());
  staticTrafficCarsSpawnLines = std::make_shared<std::vector<eng::Ref<eng::GameObject>>>(trafficCarsSpawnLines);
  // One x position per lane marker. An unset marker is logged and skipped, so the remaining lanes
  // still carry traffic.
  pos = std::make_shared<std::vector<float>>();
  for (const auto& marker : trafficCarsSpawnLines) {
    if (eng::GameObject* m = marker.get()) pos->push_back(m->transform().position().x);
    else eng::Debug::LogError("TrafficPooling: a lane marker is not set");
  }
  // The same list under a second name, for RePositionObjects, which is called without a pool
  // object.
  poss = pos;
  if (pos->empty()) {
    eng::Debug::LogError("TrafficPooling: no lane markers, no traffic");
    return;
  }
  // Checked before any car is created, because placeAhead reads the player's position without a
  // check of its own.
  if (!player) {
    eng::Debug::LogError("TrafficPooling: no player to lay the traffic out around");
    return;
  }
  pooledObjects.reserve(trafficCars.size());
  for (std::size_t i = 0; i < trafficCars.size(); ++i) {
    eng::GameObject* car = createCar(i);
    if (!car) continue;
    pooledObjects.push_back(car);
    // The first layout reaches 349 ahead, while recycled cars go out as far as 499.
    placeAhead(*car, 75, 349);
    lockToLane(*car);
  }
}

// Returns null for an empty template or a failed creation; the caller then skips that slot, so the
// pool can hold fewer cars than there are templates.
eng::GameObject* TrafficPooling::createCar(std::size_t index) {
  if (!trafficCars[index]) {
    eng::Debug::LogError("TrafficPooling: traffic template " + std::to_string(index) + " is empty");
    return nullptr;
  }
  eng::GameObject* car = engine().Instantiate(trafficCars[index], gameObject());
  if (!car) return nullptr;
  eng::Vec3 local = car->transform().localPosition();
  // Only the template's height is kept; placeAhead sets x and z afterwards.
  car->transform().setLocalPosition(eng::Vec3(0.0f, local.y, 0.0f));
  // Set before the car's own start, which switches its brake lights by it.
  if (auto* controller = car->GetComponent<TrafficCarController>()) controller->nightMode = _dayType == DayType::night;
  else eng::Debug::LogError("TrafficPooling: traffic car '" + car->name() + "' has no TrafficCarController");
  return car;
}

// Runs every frame with nothing to allocate: the cars are only moved.
void TrafficPooling::AnimateObjects() {
  eng::GameObject* target = player.get();
  if (!target || !pos || pos->empty()) return;
  const eng::Vec3 playerPos = target->transform().position();
  // poolableCount is shared by every pool of the run; only the cars this pool holds are walked.
  const std::size_t count = std::min(pooledObjects.size(), static_cast<std::size_t>(std::max(0, poolableCount.get())));
  // The count is the smaller of the two sizes, and a negative shared count is raised to 0 before
  // the cast, so the index stays inside pooledObjects.
  for (std::size_t i = 0; i < count; ++i) {
    eng::GameObject* car = pooledObjects[i].get();
    if (!car) continue;
    const eng::Vec3 carPos = car->transform().position();
    const bool tooFar = glm::distance(playerPos, carPos) > distance;
    // Measured along z only: a car 25 behind the player is recycled although it is near, while one
    // 25 ahead stays.
    const bool behind = playerPos.z - carPos.z > kBehindLimit;
    if (!tooFar && !behind) continue;
    placeAhead(*car, 75, 499);
    // Rotation is straightened before the lock goes back on, because a car that was hit may lie at
    // any angle and the lock would hold it there.
    car->transform().setRotation(eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    lockToLane(*car);
  }
}

// Both ends are included, hence the + 1 below. With the player at z 1000 and the limits 75 and
// 349, the car lands between 1075 and 1349, in a random lane and at its present height.
void TrafficPooling::placeAhead(eng::GameObject& car, int nearest, int farthest) {
  const float x = drawLane(*pos);
  const float ahead = static_cast<float>(eng::Random::Range(nearest, farthest + 1));
  const eng::Vec3 current = car.transform().position();
  car.transform().setPosition(eng::Vec3(x, current.y, player->transform().position().z + ahead));
}

// Works from the shared lane list alone and needs no player: the new z counts from the car's own
// position. A car at z 200 ends up between 250 and 699.
void TrafficPooling::RePositionObjects(eng::GameObject* go) {
  if (!go) return;
  LaneList lanes = poss;
  if (!lanes || lanes->empty()) {
    eng::Debug::LogError("TrafficPooling: no lanes to move '" + go->name() + "' to");
    return;
  }
  go->transform().setRotation(eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  const float x = drawLane(*lanes);
  const float ahead = static_cast<float>(eng::Random::Range(50, 500));
  const eng::Vec3 current = go->transform().position();
  go->transform().setPosition(eng::Vec3(x, current.y, current.z + ahead));
}
