// What the monkey knows of the hunting game: the keys of the first-person kit, the wallet and the
// buttons that move coins, the bounties of kills, adverts watched or abandoned at random through
// the simulated host, and a running hunt as play that needs no button.
#pragma once

#include <map>

#include "content/play/PlaySession.h"
#include "content/runner/MonkeyRules.h"

namespace play {

class HuntMonkeyRules : public MonkeyRules {
 public:
  explicit HuntMonkeyRules(PlaySession& session) : session_(session) {}

  std::vector<std::string_view> keys() const override;
  void beforeAction(std::mt19937& random) override;
  std::optional<int> balance() const override;
  bool movesCoins(const eng::Button& button) const override;
  FramePay framePay(std::span<const eng::LogLine> newLines, MonkeyTally& tally) override;
  void restarted() override { deadSeen_.clear(); }
  bool playGoingOn() const override;

 private:
  int killBounties(MonkeyTally& tally);

  PlaySession& session_;
  std::map<const void*, bool> deadSeen_;  // creatures and kit enemies already counted dead
};

}  // namespace play
