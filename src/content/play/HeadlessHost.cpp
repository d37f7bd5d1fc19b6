// The simulated phone layer's answers.
#include "content/play/HeadlessHost.h"

#include "platform/engine.h"
#include "platform/log.h"

namespace play {

// Answers the game's calls by method name, from fixed values or the shared settings, and records
// placements and tips; an unlisted name throws eng::HostError. openVideo only raises a flag that a
// later deliver settles, so repeated requests before then count as one video.
eng::HostValue HeadlessHost::call(const std::string& method, const eng::HostArgument& argument) {
  if (method == "getReward") return settings_.rewards;
  if (method == "getChannel") return settings_.channel;
  if (method == "getAge") return settings_.age;
  if (method == "getStatus") return 0;
  if (method == "getAdProj") return true;
  if (method == "openVideo") {
    videoOpen_ = true;
    return {};
  }
  if (method == "changeState") {
    if (const int* num = std::get_if<int>(&argument)) placements_.push_back(*num);
    return {};
  }
  if (method == "showTip") {
    if (const std::string* text = std::get_if<std::string>(&argument)) tips_.push_back(*text);
    return {};
  }
  if (method == "exit" || method == "moreGame" || method == "clickYS" || method == "wuchu") return {};
  throw eng::HostError{"the simulated host has no method " + method};
}

bool HeadlessHost::deliver(eng::Engine& engine) {
  if (!videoOpen_) return false;
  // Cleared before the reward is sent, so a video requested while the game handles it stays
  // pending for the next deliver.
  videoOpen_ = false;
  if (!settings_.watch) {
    ++abandoned_;
    eng::Debug::Log("host: the video was abandoned");
    return false;
  }
  ++watched_;
  eng::Debug::Log("host: the video was watched");
  engine.app().sendToReceiver("RewardNode", "RewardSuccess", "");
  return true;
}

}  // namespace play
