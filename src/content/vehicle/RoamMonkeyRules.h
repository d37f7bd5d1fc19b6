// What the monkey knows of the vehicle template: its driving keys, its own coins and the buttons
// that buy vehicles or pay for a video, the coins a vehicle picks up on the road, and driving as
// play that needs no button.
#pragma once

#include <map>

#include "content/runner/MonkeyRules.h"
#include "content/vehicle/RoamSession.h"

namespace roam {

class RoamMonkeyRules : public play::MonkeyRules {
 public:
  explicit RoamMonkeyRules(RoamSession& session) : session_(session) {}

  std::vector<std::string_view> keys() const override;
  std::optional<int> balance() const override;
  bool movesCoins(const eng::Button& button) const override;
  play::FramePay framePay(std::span<const eng::LogLine> newLines, play::MonkeyTally& tally) override;
  void restarted() override { collected_.clear(); }
  bool playGoingOn() const override;

 private:
  RoamSession& session_;
  std::map<const void*, int> collected_;  // coins each player vehicle had picked up at the last frame
};

}  // namespace roam
