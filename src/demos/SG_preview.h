// The shotgun preview: buttons that reload and run the shotgun model and swap the first-person
// parts for the world model.
#pragma once

#include <string>
#include <vector>

#include "demos/DemoSupport.h"
#include "platform/component.h"
#include "platform/object.h"

class SG_preview : public eng::Component {
  ENG_COMPONENT(SG_preview)

 public:
  eng::Ref<eng::GameObject> target;
  // The first-person parts the view switch swaps for the world model "SG_HP".
  std::vector<std::string> firstPersonParts{"hands", "shell", "SGmesh"};

  void OnGUI() override;

 private:
  void reload();
  void run();
  void switchView();

  bool playerview = true;
  demos::ErrorOnce errors_;
};
