// A stand-in for the publisher's native layer on the desktop: answers the bridge's questions, runs
// rewarded adverts as a countdown the player can close, and shows tips as toasts. The window draws
// what it holds; the timing follows the frames it is given, so tests replay exactly.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/ui/HostOverlay.h"

namespace eng {
class Engine;
}

namespace eng::window {

class SimulatedHost : public HostActivity, public ui::HostOverlay {
 public:
  struct Settings {
    std::string channel = "xiaomi";
    int age = 8;
    float advertSeconds = 5.0f;
    float tipSeconds = 2.0f;
  };

  SimulatedHost(Engine& engine, Settings settings);
#ifdef __EMSCRIPTEN__
  ~SimulatedHost() override;
#endif

  HostValue call(const std::string& method, const HostArgument& argument) override;

  // Moves the advert countdown and the toast on; a finished advert reports its success to the
  // receiver of the bridge's callback.
  void advance(float seconds);
  // The player closes the advert before its end: no reward.
  void closeAdvert() override;
  // A publisher's web SDK showed the advert itself (browser build) and reports how it ended.
  void publisherAdvertEnded(bool watched);

  bool advertShowing() const override { return advertLeft_ > 0.0f; }
  float advertSecondsLeft() const override { return advertLeft_; }
  bool toastShowing() const override { return toastLeft_ > 0.0f; }
  const std::string& toastText() const override { return toast_; }
  int advertsWatched() const { return watched_; }
  int advertsAbandoned() const { return abandoned_; }
  // Every placement number the game reported, in order.
  const std::vector<int>& placements() const { return placements_; }

 private:
  void showToast(std::string text);
  void reportWatched();

  Engine& engine_;
  Settings settings_;
  float advertLeft_ = 0.0f;
  bool publisherAdvert_ = false;
  float toastLeft_ = 0.0f;
  std::string toast_;
  int watched_ = 0;
  int abandoned_ = 0;
  std::vector<int> placements_;
};

}  // namespace eng::window
