// The vehicle template's side of the monkey soak.
#include "content/vehicle/RoamMonkeyRules.h"

#include <array>

#include "content/vehicle/VehicleDriver.h"
#include "platform/ui/Button.h"
#include "shared/Keys.h"

namespace roam {
namespace {

// The showroom's purchase and the menu's video reward are the only buttons that move coins.
constexpr std::array<std::string_view, 2> kCoinOperations{"BuyVehicle", "EarnVirtualItem"};

// Mostly forward, since that is where the road, the traffic and the coins are; "" lets go.
constexpr std::array<std::string_view, 9> kDrivingKeys{"w", "w", "up", "w", "a", "d", "s", "space", ""};

constexpr std::array<std::string_view, 10> kKeys{"w", "a", "s", "d", "up", "down", "left", "right", "space", "escape"};

}  // namespace

std::vector<std::string_view> RoamMonkeyRules::keys() const { return {kKeys.begin(), kKeys.end()}; }

bool RoamMonkeyRules::ownAction(std::mt19937& random, play::MonkeyTally& tally) {
  eng::InputState& input = session_.engine().input();
  if (!held_.empty()) input.releaseKey(held_);
  held_ = kDrivingKeys[std::uniform_int_distribution<std::size_t>(0, kDrivingKeys.size() - 1)(random)];
  if (!held_.empty()) {
    input.pressKey(held_);
    ++tally.counts["held keys"];
  }
  return true;
}

std::optional<int> RoamMonkeyRules::balance() const {
  const eng::PreferenceStore& store = session_.engine().prefs();
  if (!store.HasKey(keys::PlayerCoins)) return std::nullopt;
  return store.GetInt(keys::PlayerCoins);
}

bool RoamMonkeyRules::movesCoins(const eng::Button& button) const { return play::boundToAny(button, kCoinOperations); }

// A vehicle's pick-ups pay exactly what its count of collected coins grew by; a vehicle that has
// gone (a new scene, a reset) is dropped, so one made at the same address counts afresh.
play::FramePay RoamMonkeyRules::framePay(std::span<const eng::LogLine>, play::MonkeyTally& tally) {
  std::map<const void*, int> now;
  play::FramePay pay;
  for (VehicleDriver* driver : session_.engine().FindObjectsOfType<VehicleDriver>(true)) {
    auto before = collected_.find(driver);
    const int grown = driver->coinsCollected - (before == collected_.end() ? 0 : before->second);
    if (grown > 0) {
      pay.exact += grown;
      ++tally.counts["coin pick-ups"];
    }
    now[driver] = driver->coinsCollected;
  }
  collected_ = std::move(now);
  return pay;
}

bool RoamMonkeyRules::playGoingOn() const {
  for (VehicleDriver* driver : session_.engine().FindObjectsOfType<VehicleDriver>())
    if (driver->controllable) return true;
  return false;
}

}  // namespace roam
