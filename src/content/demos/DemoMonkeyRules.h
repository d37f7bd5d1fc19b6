// What the monkey knows of the art demos: their keys and mouse buttons, the typed orders of the
// character and ability demos, the buttons and sliders of their immediate-mode GUI, and a hop to
// another demo now and then, since the demos offer no way from one to the next. They keep no
// coins. A demo that draws its controls or its key help is play going on.
#pragma once

#include "content/demos/DemoSession.h"
#include "content/runner/MonkeyRules.h"

namespace artdemos {

class DemoMonkeyRules : public play::MonkeyRules {
 public:
  explicit DemoMonkeyRules(DemoSession& session) : session_(session) {}

  std::vector<std::string_view> keys() const override;
  int ownActionShare() const override { return 35; }
  bool ownAction(std::mt19937& random, play::MonkeyTally& tally) override;
  bool playGoingOn() const override;

 private:
  bool pressGuiButton(std::mt19937& random, play::MonkeyTally& tally);
  bool moveSlider(std::mt19937& random, play::MonkeyTally& tally);
  void typeOrder(std::mt19937& random, play::MonkeyTally& tally);
  void hopToAnotherDemo(std::mt19937& random, play::MonkeyTally& tally);

  DemoSession& session_;
};

}  // namespace artdemos
