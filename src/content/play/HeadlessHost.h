// The publisher's phone layer, simulated without a window: it knows a channel, an age, whether
// rewarded videos are on offer and whether the player watches or abandons the next one. A watched
// video is reported to the game's receiver after the frame that asked for it, as a phone would.
#pragma once

#include <string>
#include <vector>

#include "platform/application.h"

namespace eng {
class Engine;
}

namespace play {

struct HostSettings {
  std::string channel = "xiaomi";
  int age = 8;
  bool rewards = true;   // rewarded videos are on offer
  bool watch = true;     // the next videos are watched to the end
};

class HeadlessHost : public eng::HostActivity {
 public:
  explicit HeadlessHost(HostSettings& settings) : settings_(settings) {}

  eng::HostValue call(const std::string& method, const eng::HostArgument& argument) override;

  // After each frame: reports the watched video, if one was asked for. Returns whether it did.
  bool deliver(eng::Engine& engine);

  const std::vector<int>& placements() const { return placements_; }
  const std::vector<std::string>& tips() const { return tips_; }
  int videosWatched() const { return watched_; }
  int videosAbandoned() const { return abandoned_; }

 private:
  HostSettings& settings_;  // shared with the runner, which scenario commands change
  bool videoOpen_ = false;
  std::vector<int> placements_;
  std::vector<std::string> tips_;
  int watched_ = 0;
  int abandoned_ = 0;
};

}  // namespace play
