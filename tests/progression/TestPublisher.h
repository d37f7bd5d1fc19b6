// A publisher host for tests: answers the bridge's questions, records every report and toast, and
// keeps each requested video open until the test says it was watched to the end.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/application.h"
#include "platform/engine.h"
#include "shared/Constant.h"

// The engine must run as on Android, or the bridge counts every video as watched at once.
inline eng::EngineOptions onAndroid() {
  eng::EngineOptions options;
  options.android = true;
  return options;
}

class TestPublisher {
 public:
  TestPublisher(eng::Engine& engine, bool advertsAvailable) : host_(std::make_shared<eng::ScriptedHost>()) {
    for (const char* method : {"openVideo", "showTip", "changeState"}) host_->answer(method, std::monostate{});
    setAdverts(advertsAvailable);
    engine.app().setHost(host_);
    engine.Build([&](eng::Engine& e) {
      eng::GameObject* object = e.CreateObject("Constant");
      bridge = object->AddComponent<Constant>();
      bridge->isTest = false;
      e.DontDestroyOnLoad(object);
    });
  }

  void setAdverts(bool available) { host_->answer("getReward", available); }
  // The host reports the latest video as watched; returns whether a reward was waiting.
  bool watchVideo() { return bridge && bridge->rewardEvent && bridge->rewardEvent->fire(); }
  int videosRequested() const { return host_->count("openVideo"); }

  std::vector<int> states() const {
    std::vector<int> out;
    for (const auto& call : host_->calls())
      if (call.method == "changeState")
        if (const int* state = std::get_if<int>(&call.argument)) out.push_back(*state);
    return out;
  }
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    for (const auto& call : host_->calls())
      if (call.method == "showTip")
        if (const std::string* text = std::get_if<std::string>(&call.argument)) out.push_back(*text);
    return out;
  }

  Constant* bridge = nullptr;

 private:
  std::shared_ptr<eng::ScriptedHost> host_;
};
