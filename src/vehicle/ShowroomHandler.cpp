// Ownership and purchase of the shown vehicle.
#include "vehicle/ShowroomHandler.h"

#include <string>

#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/LensFlareLayer.h"
#include "platform/ui/Text.h"
#include "shared/Keys.h"
#include "vehicle/Showroom.h"
#include "vehicle/VehicleSupport.h"
#include "economy/ScoreManager.h"

// Decides each frame whether the vehicle on the turntable can be selected or bought, and carries
// out the purchase. The frame step copies the showroom's index and the stored coins into fields,
// works out the bar for the stored stage, then switches the controls from both. The purchase,
// reached by name through the operation table, uses those copied fields and writes ownership and
// coins back to the preferences, where the next frame step reads them.
const eng::OperationTable* ShowroomHandler::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<ShowroomHandler>({
      {"BuyVehicle", &ShowroomHandler::BuyVehicle},
  });
  return &table;
}

// Vehicle 0 is owned from the very first start.
void ShowroomHandler::Awake() {
  if (!eng::PlayerPrefs::HasKey(keys::ownedCarKey(0))) eng::PlayerPrefs::SetInt(keys::ownedCarKey(0), 1);
}

// The flare option is read only here, so a change made while this component stays enabled shows at
// its next enabling. A missing key counts as off.
void ShowroomHandler::OnEnable() {
  eng::Camera* camera = showroomCamera.get();
  if (!camera) {
    vehicle::logUnset("ShowroomHandler", "showroomCamera");
    return;
  }
  if (auto* flares = camera->gameObject()->GetComponent<eng::LensFlareLayer>())
    flares->setEnabled(eng::PlayerPrefs::GetInt(keys::LensFlares, 0) != 0);
}

void ShowroomHandler::Update() {
  Showroom* showroom = Showroom::Instance();
  if (!showroom) return;
  carIndex = showroom->carIndex;
  playerCoins = eng::PlayerPrefs::GetInt(keys::PlayerCoins, 0);
  if (showroom->arenaMode) {
    barFrom(arenaForbiddenCarIDs);
  } else if (!showroom->highwayMode) {
    forbidden = false;
    vehicle::setShown(cantSelectThisVehicle, false);
  }
  // Each clearing branch also checks the other mode, otherwise the highway step would wipe a bar
  // just set by the arena list.
  if (showroom->highwayMode) {
    barFrom(highwayForbiddenCarIDs);
  } else if (!showroom->arenaMode) {
    forbidden = false;
    vehicle::setShown(cantSelectThisVehicle, false);
  }
  showOwnershipControls();
}

// Every entry before a match clears the bar again, so only a match ends the walk barred; an empty
// list leaves the bar as it was.
void ShowroomHandler::barFrom(const std::vector<int>& forbiddenIds) {
  for (int id : forbiddenIds) {
    if (id == carIndex) {
      forbidden = true;
      vehicle::setShown(cantSelectThisVehicle, true);
      // With the list 3, 7, 9 and vehicle 7, entry 3 clears the bar, 7 sets it, and returning here
      // keeps 9 from clearing it.
      return;
    }
    forbidden = false;
    vehicle::setShown(cantSelectThisVehicle, false);
  }
}

void ShowroomHandler::showOwnershipControls() {
  // The key's presence alone means owned; its value is not read. A barred vehicle that is not
  // owned still offers the buy control.
  if (eng::PlayerPrefs::HasKey(keys::ownedCarKey(carIndex))) {
    vehicle::setShown(buyThisVehicle, false);
    vehicle::setShown(selectButton, !forbidden);
    return;
  }
  vehicle::setShown(buyThisVehicle, true);
  vehicle::setShown(selectButton, false);
  const int price = priceOfShown();
  if (eng::Text* label = priceLabel.get(); label && price >= 0) {
    std::string shown = eng::toText(price);
    if (label->text != shown) label->text = std::move(shown);
  }
}

// Works on the coins and index copied in the last frame step.
void ShowroomHandler::BuyVehicle() {
  const int price = priceOfShown();
  if (price < 0) return;
  if (playerCoins < price) {
    vehicle::setShown(notEnoughCoins, true);
    eng::Text* message = notEnoughCoins ? notEnoughCoins->GetComponentInChildren<eng::Text>(true) : nullptr;
    // A price of 300 with 120 coins reports 180 missing. Widening before the negation keeps it
    // from overflowing an int.
    if (message)
      message->text = "You have to earn " + eng::toText(ScoreManager::saturatedAdd(price, -static_cast<long long>(playerCoins))) + " tokens too. Or you can buy tokens from here!";
    else eng::Debug::LogError("ShowroomHandler: notEnoughCoins has no text for the shortage message");
    return;
  }
  vehicle::setShown(notEnoughCoins, false);
  eng::PlayerPrefs::SetInt(keys::ownedCarKey(carIndex), 1);
  eng::PlayerPrefs::SetInt(keys::PlayerCoins, ScoreManager::saturatedAdd(playerCoins, -static_cast<long long>(price)));
}

int ShowroomHandler::priceOfShown() {
  if (carIndex >= 0 && carIndex < static_cast<int>(vehiclePrices.size())) return vehiclePrices[static_cast<std::size_t>(carIndex)];
  // An unowned vehicle asks for its price every frame, so the flag prevents a log line per frame.
  // It is shared by all indices: a second unpriced vehicle gets -1 silently.
  if (!priceReported_)
    eng::Debug::LogError("ShowroomHandler: no price for vehicle " + std::to_string(carIndex) + "; it cannot be bought");
  priceReported_ = true;
  return -1;
}
