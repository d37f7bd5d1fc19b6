// The menu's turntable: shows one vehicle of the catalogue at a time, browsed with the arrow
// buttons (at most one switch per half second, wrapping both ways), and notes which stage is
// stored so the handler can bar vehicles.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/singleton.h"
#include "vehicle/VehicleList.h"

class Showroom : public eng::Component {
  ENG_COMPONENT(Showroom)
  ENG_OPERATIONS
 public:
  static constexpr float kCoolDown = 0.5f;  // seconds between two vehicle switches

  static inline eng::SingletonSlot<Showroom> _Instance;
  static Showroom* Instance() { return _Instance.get(); }

  VehicleCatalogue playerCars;
  int carIndex = 0;
  eng::Ref<eng::GameObject> spawnTransform;
  bool arenaMode = false;
  bool highwayMode = false;
  eng::Ref<eng::GameObject> currentCar;
  float coolDownTime = 0.0f;

  void Start() override;
  void Update() override;

  void SpawnCar();
  void positiveCarIndex();
  void negativeCarIndex();

 private:
  int lastIndex() const;
};
