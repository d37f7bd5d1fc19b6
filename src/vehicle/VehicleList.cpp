// Fills the vehicle catalogue from the templates under "PlayerVehicles/".
#include "vehicle/VehicleList.h"

#include <array>
#include <string>

#include "vehicle/VehicleSupport.h"

namespace {
constexpr std::array<std::string_view, VehicleList::kVehicleCount> kNames = {
    "Travis", "Rebel", "PD", "Sahin", "Chief", "Iceberg", "Monster", "Medic", "Chopper", "Bull", "Tiger"};
}  // namespace

std::string_view VehicleList::vehicleName(int index) {
  if (index < 0 || index >= kVehicleCount) return {};
  return kNames[static_cast<std::size_t>(index)];
}

// Wake-up, so the spawner and the showroom find the list filled in their own start.
void VehicleList::Awake() {
  playerCars->assign(kVehicleCount, eng::Prefab{});
  for (int i = 0; i < kVehicleCount; ++i)
    (*playerCars)[static_cast<std::size_t>(i)] = vehicle::loadTemplate("PlayerVehicles/" + std::string(vehicleName(i)));
}
