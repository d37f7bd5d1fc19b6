// Helpers the shell's tests share: a bridge that answers from its fields, and log checks by prefix.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/log.h"
#include "shared/Constant.h"

// Off Android and out of test mode, the bridge answers from its own fields and every video
// request completes at once: the channel and the advert availability are the test's to choose.
inline Constant* addBridge(eng::Engine& e, const std::string& channel = "xiaomi", bool rewardsAvailable = true) {
  auto* bridge = e.CreateObject("Constant")->AddComponent<Constant>();
  bridge->isTest = false;
  bridge->sChannel = channel;
  bridge->bReward = rewardsAvailable;
  return bridge;
}

inline bool loggedErrorStartingWith(std::string_view prefix) {
  for (const eng::LogLine& line : eng::Debug::lines())
    if (line.level == eng::LogLevel::Error && line.text.compare(0, prefix.size(), prefix) == 0) return true;
  return false;
}
