// Places the chosen vehicle in a driving scene at this object's pose, hands it to the chase camera
// and, on the highway, to the traffic, road and coin pools; applies the lens-flare option, counts
// the play and dresses the vehicle for day or night.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/singleton.h"
#include "vehicle/VehicleList.h"

class VehicleCamera;

class SceneVehicleSpawner : public eng::Component {
  ENG_COMPONENT(SceneVehicleSpawner)
 public:
  enum class GameType : int { freeRoamMode = 0, highwayMode = 1, arenaMode = 2 };
  enum class DayType : int { day = 0, night = 1 };

  static inline eng::SingletonSlot<SceneVehicleSpawner> _Instance;
  static SceneVehicleSpawner* Instance() { return _Instance.get(); }

  GameType _gameType = GameType::freeRoamMode;
  DayType _dayType = DayType::day;
  VehicleCatalogue playerCars;
  eng::Ref<VehicleCamera> carCamera;
  eng::Prefab lightShaft;

  // Start, so the catalogue (filled at wake-up) and the pools of the scene are ready.
  void Start() override;

  // The vehicle placed by this scene, or none.
  eng::GameObject* spawnedVehicle() const { return vehicle_.get(); }

 private:
  void Spawn(int carIndex);
  eng::GameObject* placeVehicle(int carIndex);
  void applyLensFlareOption();
  void setUpFreeRoam(eng::GameObject& car, int carIndex);
  void setUpHighway(eng::GameObject& car);
  void dressForDay(eng::GameObject& car);
  void dressForNight(eng::GameObject& car);

  eng::Ref<eng::GameObject> vehicle_;
};
