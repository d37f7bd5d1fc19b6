// Hands the shown vehicle to the menu.
#include "vehicle/SelectCar.h"

#include "platform/log.h"
#include "vehicle/MenuHandlerMainMenu.h"
#include "vehicle/Showroom.h"

// Built on the first call and shared by all instances, so the returned pointer stays valid.
const eng::OperationTable* SelectCar::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<SelectCar>({
      {"SelectedCar", &SelectCar::SelectedCar},
  });
  return &table;
}

void SelectCar::SelectedCar() {
  MenuHandlerMainMenu* menu = MenuHandlerMainMenu::Instance();
  Showroom* showroom = Showroom::Instance();
  if (!menu || !showroom) {
    eng::Debug::LogError("SelectCar: the scene has no MenuHandlerMainMenu or no Showroom");
    return;
  }
  // Ownership and bars are not checked again here; ShowroomHandler shows its select button only
  // for an owned, unbarred vehicle.
  menu->SelectCar(showroom->carIndex);
}
