// Horn press.
#include "vehicle/ButtonSiren.h"

#include "platform/game_object.h"
#include "vehicle/VehicleSupport.h"

const eng::OperationTable* ButtonSiren::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<ButtonSiren>({
      {"Horn", &ButtonSiren::Horn},
  });
  return &table;
}

// The vehicle is looked up once and kept.
void ButtonSiren::Horn() {
  if (!playerCar) playerCar = vehicle::findPlayerVehicle();
  if (eng::GameObject* car = playerCar.get()) car->SendMessage("Horn");
}
