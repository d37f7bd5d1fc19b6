// What a program tells the monkey about itself: the keys it reads, an action of its own, where
// its coins are and what may move them, and when its play needs no button at all.
#pragma once

#include <map>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace eng {
class Button;
}

namespace play {

struct MonkeyTally {
  long frames = 0;
  long presses = 0;
  long keys = 0;
  long pointerMoves = 0;
  long restarts = 0;
  long errorLines = 0;
  std::map<std::string, long> counts;  // the program's own events ("kills", "videos watched", ...)
  std::set<std::string> scenes;
  std::set<std::string> errors;  // the first distinct error lines

  long count(const std::string& what) const {
    auto found = counts.find(what);
    return found == counts.end() ? 0 : found->second;
  }
};

// What may explain a change of the coin balance in one frame of play.
struct FramePay {
  bool anyAmount = false;  // something that pays an amount the monkey cannot know (a watched video)
  int exact = 0;           // coins paid by counted events (kills, pick-ups)
};

// Whether a click on the button runs one of these operations.
bool boundToAny(const eng::Button& button, std::span<const std::string_view> operations);

class MonkeyRules {
 public:
  virtual ~MonkeyRules() = default;

  // The keys the program reads; a tap of the left mouse button is always among the choices.
  virtual std::vector<std::string_view> keys() const = 0;
  // Before each action, for what the action's outcome depends on (how the next advert ends).
  virtual void beforeAction(std::mt19937& random) { (void)random; }
  // Percent of the actions given to the program's own action, and the action; true when it acted.
  virtual int ownActionShare() const { return 0; }
  virtual bool ownAction(std::mt19937& random, MonkeyTally& tally) {
    (void)random;
    (void)tally;
    return false;
  }

  // The balance, where the program keeps coins and they are readable now.
  virtual std::optional<int> balance() const { return std::nullopt; }
  // A press of this button may move coins (a purchase, a reward).
  virtual bool movesCoins(const eng::Button& button) const {
    (void)button;
    return false;
  }
  // After each frame, with the log lines it wrote: what of its play paid coins.
  virtual FramePay framePay(std::span<const eng::LogLine> newLines, MonkeyTally& tally) {
    (void)newLines;
    (void)tally;
    return {};
  }
  // The game started again: whatever was counted belongs to the old run.
  virtual void restarted() {}

  // Play that goes on without a button (a hunt, a drive, a demo): no soft lock then.
  virtual bool playGoingOn() const { return false; }
};

}  // namespace play
