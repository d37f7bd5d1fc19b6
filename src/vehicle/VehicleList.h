// The catalogue of the eleven player vehicles, shared by the spawner of every driving scene and by
// the showroom of the menu.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/resources.h"
#include "platform/singleton.h"

// One template per vehicle index; an empty entry is a vehicle the build does not ship. The spawner
// and the showroom hold the same list, not copies.
using VehicleCatalogue = std::shared_ptr<std::vector<eng::Prefab>>;

class VehicleList : public eng::Component {
  ENG_COMPONENT(VehicleList)
 public:
  // The vehicle index used by "CarIndex", the ownership keys and the prices.
  enum class Vehicle_List : int { Travis, Rebel, PD, Sahin, Chief, Iceberg, Monster, Medic, Chopper, Bull, Tiger };
  static constexpr int kVehicleCount = 11;
  static std::string_view vehicleName(int index);  // "Travis" .. "Tiger", empty outside 0..10

  static inline eng::SingletonSlot<VehicleList> _Instance;
  static VehicleList* Instance() { return _Instance.get(); }

  VehicleCatalogue playerCars = std::make_shared<std::vector<eng::Prefab>>();
  Vehicle_List _vehicleList = Vehicle_List::Travis;

  void Awake() override;
};
