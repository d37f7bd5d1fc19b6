// What the monkey knows of the vehicle template: its driving keys (tapped, or held for a while),
// its own coins and the buttons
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
  // A driving key held down until the next such action changes it, so vehicles really drive.
  int ownActionShare() const override { return 15; }
  bool ownAction(std::mt19937& random, play::MonkeyTally& tally) override;
  std::optional<int> balance() const override;
  bool movesCoins(const eng::Button& button) const override;
  play::FramePay framePay(std::span<const eng::LogLine> newLines, play::MonkeyTally& tally) override;
  void restarted() override {
    collected_.clear();
    held_ = {};  // the new run's input starts with no key down
  }
  bool playGoingOn() const override;

 private:
  RoamSession& session_;
  std::string_view held_;                  // the driving key held down, if any
  std::map<const void*, int> collected_;  // coins each player vehicle had picked up at the last frame
};

}  // namespace roam
