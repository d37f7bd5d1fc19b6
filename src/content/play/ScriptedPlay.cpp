// The hunting game's own steps of scripted play: a hunt by the bot, and how the publisher's host
// answers adverts.
#include <string>

#include "content/play/PlaySession.h"

namespace play {

std::string PlaySession::programStep(const ScenarioStep& s) {
  const std::string& c = s.command;
  const auto& w = s.words;
  if (c == "hunt") {
    const double timeout = s.rest.empty() ? kDefaultHuntTimeout : secondsOf(s.rest).value_or(kDefaultHuntTimeout);
    if (!hunt(timeout)) return "expected a result panel within " + std::to_string(int(timeout)) + " s of hunting, found none";
  } else if (c == "advert") {
    hostSettings_.watch = w[0] == "watch";
  } else if (c == "rewards") {
    hostSettings_.rewards = w[0] == "on";
  } else if (c == "channel") {
    hostSettings_.channel = w[0];
  } else if (c == "age") {
    hostSettings_.age = std::stoi(w[0]);
  } else {
    return HeadlessRun::programStep(s);
  }
  return {};
}

}  // namespace play
