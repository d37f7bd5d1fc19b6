// The desktop's host activity: questions, adverts with a countdown, toasts.
#include "platform/window/SimulatedHost.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace eng::window {

namespace {
// The host calls the bridge's receiver by its object's name; the receiver is whatever object
// carries this component, so scenes may name it as they like.
constexpr std::string_view kReceiverClass = "RewardNode";
constexpr std::string_view kRewardCallback = "RewardSuccess";

std::string textOf(const HostArgument& argument) {
  if (auto* text = std::get_if<std::string>(&argument)) return *text;
  if (auto* number = std::get_if<int>(&argument)) return std::to_string(*number);
  return {};
}
}  // namespace

SimulatedHost::SimulatedHost(Engine& engine, Settings settings) : engine_(engine), settings_(std::move(settings)) {}

HostValue SimulatedHost::call(const std::string& method, const HostArgument& argument) {
  if (method == "getStatus") return 0;
  if (method == "getAdProj") return true;
  if (method == "getReward") return true;
  if (method == "getChannel") return settings_.channel;
  if (method == "getAge") return settings_.age;
  if (method == "exit") {
    engine_.app().Quit();
    return {};
  }
  if (method == "moreGame") {
    showToast("更多游戏");
    return {};
  }
  if (method == "clickYS") {
    showToast("隐私政策");
    return {};
  }
  if (method == "openVideo") {
    // A second request while one runs restarts the advert; the bridge keeps only the latest
    // callback anyway.
    advertLeft_ = std::max(settings_.advertSeconds, 0.01f);
    return {};
  }
  if (method == "changeState") {
    if (auto* number = std::get_if<int>(&argument)) placements_.push_back(*number);
    return {};
  }
  if (method == "showTip") {
    showToast(textOf(argument));
    return {};
  }
  if (method == "wuchu") return {};
  throw HostError{"SimulatedHost: no host method \"" + method + "\""};
}

void SimulatedHost::advance(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0f) return;
  if (toastLeft_ > 0.0f) toastLeft_ = std::max(toastLeft_ - seconds, 0.0f);
  if (advertLeft_ <= 0.0f) return;
  advertLeft_ = std::max(advertLeft_ - seconds, 0.0f);
  if (advertLeft_ == 0.0f) reportWatched();
}

void SimulatedHost::closeAdvert() {
  if (advertLeft_ <= 0.0f) return;
  advertLeft_ = 0.0f;
  ++abandoned_;
}

void SimulatedHost::showToast(std::string text) {
  toast_ = std::move(text);
  toastLeft_ = settings_.tipSeconds;
}

void SimulatedHost::reportWatched() {
  ++watched_;
  Component* receiver = engine_.FindComponentByTypeName(kReceiverClass, true);
  if (!receiver) {
    Debug::LogError("SimulatedHost: advert watched but no RewardNode is there to hear of it");
    return;
  }
  engine_.app().sendToReceiver(receiver->gameObject()->name(), kRewardCallback, "");
}

}  // namespace eng::window
