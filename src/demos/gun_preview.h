// The pistol preview: a row of buttons that fire and run the gun model and swap the first-person
// parts for the world model.
#pragma once

#include <string>
#include <vector>

#include "demos/DemoSupport.h"
#include "platform/component.h"
#include "platform/object.h"

class gun_preview : public eng::Component {
  ENG_COMPONENT(gun_preview)

 public:
  eng::Ref<eng::GameObject> target;
  // The first-person parts the view switch swaps for the world model "gunHD".
  std::vector<std::string> firstPersonParts{"hands", "gun", "topshell", "silencer", "charger"};

  void OnGUI() override;

 private:
  void fire();
  void run();
  void switchView();

  bool playerview = true;
  demos::ErrorOnce errors_;
};
