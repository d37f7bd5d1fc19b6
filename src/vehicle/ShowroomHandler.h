// The showroom's ownership, price and purchase: buy or select control for the shown vehicle, the
// coin-shortage message, and vehicles barred from the stored stage.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/singleton.h"

namespace eng {
class Camera;
class Text;
}  // namespace eng

class ShowroomHandler : public eng::Component {
  ENG_COMPONENT(ShowroomHandler)
  ENG_OPERATIONS
 public:
  static inline eng::SingletonSlot<ShowroomHandler> _Instance;
  static ShowroomHandler* Instance() { return _Instance.get(); }

  std::vector<int> arenaForbiddenCarIDs;
  std::vector<int> highwayForbiddenCarIDs;
  eng::Ref<eng::GameObject> selectButton;
  eng::Ref<eng::GameObject> cantSelectThisVehicle;
  eng::Ref<eng::GameObject> buyThisVehicle;
  eng::Ref<eng::GameObject> notEnoughCoins;
  eng::Ref<eng::Text> priceLabel;
  int playerCoins = 0;
  int carIndex = 0;
  std::vector<int> vehiclePrices;
  bool forbidden = false;
  eng::Ref<eng::Camera> showroomCamera;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void BuyVehicle();

 private:
  void barFrom(const std::vector<int>& forbiddenIds);
  void showOwnershipControls();
  // The price of the shown vehicle, or -1 (logged once) when the price list does not cover it.
  int priceOfShown();
  bool priceReported_ = false;
};
