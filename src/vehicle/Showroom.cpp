// Browsing the showroom's vehicles.
#include "vehicle/Showroom.h"

#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "shared/Keys.h"
#include "vehicle/ShowroomHandler.h"
#include "vehicle/VehicleSupport.h"

const eng::OperationTable* Showroom::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<Showroom>({
      {"SpawnCar", &Showroom::SpawnCar},
      {"positiveCarIndex", &Showroom::positiveCarIndex},
      {"negativeCarIndex", &Showroom::negativeCarIndex},
  });
  return &table;
}

// Browsing always starts at vehicle 0, whatever the player chose last time.
void Showroom::Start() {
  if (VehicleList* list = VehicleList::Instance()) playerCars = list->playerCars;
  else eng::Debug::LogError("Showroom: the scene has no VehicleList");
  carIndex = 0;
  currentCar = vehicle::findPlayerVehicle();
  vehicle::reportUnset(spawnTransform, "Showroom", "spawnTransform");
}

// The stored stage is read again every frame, so a newly chosen stage takes effect without a
// restart. At most one flag ends up true; with any other stage both are false.
void Showroom::Update() {
  const std::string stage = eng::PlayerPrefs::GetString(keys::SceneIndex);
  if (stage == "Arena") {
    arenaMode = true;
    highwayMode = false;
  } else {
    arenaMode = false;
  }
  if (stage == "Town_Highway" || stage == "Town_Highway_Night") {
    arenaMode = false;
    highwayMode = true;
  } else {
    highwayMode = false;
  }
  // Counts up from 0, so the first switch is possible half a second after the start.
  coolDownTime += eng::Time::deltaTime();
}

void Showroom::SpawnCar() {
  if (coolDownTime < kCoolDown) return;
  // Removed before the catalogue check, so an index without a vehicle leaves the turntable empty.
  if (eng::GameObject* shown = vehicle::findPlayerVehicle()) engine().Destroy(shown);
  const bool inCatalogue = playerCars && carIndex >= 0 && carIndex < static_cast<int>(playerCars->size()) &&
                           (*playerCars)[static_cast<std::size_t>(carIndex)];
  if (!inCatalogue) {
    eng::Debug::LogError("Showroom: no vehicle " + std::to_string(carIndex) + " in the catalogue");
  } else {
    eng::GameObject* pose = spawnTransform.get();
    const eng::Vec3 at = pose ? pose->transform().position() : transform().position();
    const eng::Quat facing = pose ? pose->transform().rotation() : transform().rotation();
    currentCar = engine().Instantiate((*playerCars)[static_cast<std::size_t>(carIndex)], at, facing);
    // The shown vehicle is only looked at, never driven.
    if (eng::GameObject* car = currentCar.get()) car->SendMessage("DisableController");
  }
  // A shortage message belongs to the previously shown vehicle, so it is hidden on each switch.
  if (ShowroomHandler* handler = ShowroomHandler::Instance()) vehicle::setShown(handler->notEnoughCoins, false);
}

void Showroom::positiveCarIndex() {
  if (coolDownTime < kCoolDown) return;
  // With 5 vehicles, index 4 is followed by 0.
  carIndex = carIndex >= lastIndex() ? 0 : carIndex + 1;
  SpawnCar();
  // Reset only after SpawnCar, whose own cool-down check would otherwise return before swapping
  // the vehicle.
  coolDownTime = 0.0f;
}

void Showroom::negativeCarIndex() {
  if (coolDownTime < kCoolDown) return;
  // With 5 vehicles, index 0 steps back to 4.
  carIndex = carIndex <= 0 ? lastIndex() : carIndex - 1;
  SpawnCar();
  coolDownTime = 0.0f;
}

// A missing or empty catalogue gives 0, which keeps the index at 0 in both directions and leaves
// the error report to SpawnCar.
int Showroom::lastIndex() const {
  return playerCars && !playerCars->empty() ? static_cast<int>(playerCars->size()) - 1 : 0;
}
