// The publisher bridge: every advert, toast, channel and age question and every advert placement
// goes through here to the host activity, and answers are cached in the fields. The bridge that
// takes the field survives scene loads with its whole object tree, so it wants a root object of
// its own.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/component.h"
#include "platform/object.h"

// Fired when a rewarded video was watched. It holds the callback of the latest video request only,
// and a callback is taken out as it runs, so one watched video pays exactly once.
class RewardEvent {
 public:
  void add(std::function<void()> callback) { callbacks_.push_back(std::move(callback)); }
  void removeAll() { callbacks_.clear(); }
  bool empty() const { return callbacks_.empty(); }
  // Returns whether any callback ran.
  bool fire();

 private:
  std::vector<std::function<void()>> callbacks_;
};

class Constant : public eng::Component {
  ENG_COMPONENT(Constant)
  ENG_OPERATIONS
 public:
  static eng::Ref<Constant> instance;
  bool isTest = true;
  int nStatus = 0;
  bool bAdProj = true;
  bool bReward = true;
  std::string sChannel = "xiaomi";
  int nAge = 8;
  std::shared_ptr<RewardEvent> rewardEvent;

  // The bridge every caller uses, or null before one was created (or once it is gone).
  static Constant* get() { return instance.get(); }

  void Awake() override;

  // Questions to the host.
  int getStatus();
  bool getAdProj();
  bool getReward();
  std::string getChannel();
  int getAge();
  // Requests to the host.
  // True when exit() does something: the test bridge quits, a bridge with a host hands it over.
  bool canExit() const { return isTest || talksToHost(); }
  void exit();
  void moreGame();
  void clickYS();
  void openVideo(std::function<void()> call);
  void showTip(const std::string& s);
  // Reports to the host.
  void changeState(int num);
  void wuchu();

 private:
  bool talksToHost() const;
  // Calls a host method; a failing or missing host is logged and answers nothing.
  std::optional<eng::HostValue> callHost(const std::string& method, const eng::HostArgument& argument = {});
};
