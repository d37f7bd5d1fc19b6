// The shotgun preview: buttons that reload and run the shotgun model and swap the first-person
// parts for the world model.
#pragma once

#include "demos/DemoSupport.h"
#include "platform/component.h"
#include "platform/object.h"

class SG_preview : public eng::Component {
  ENG_COMPONENT(SG_preview)

 public:
  eng::Ref<eng::GameObject> target;

  void OnGUI() override;

 private:
  void reload();
  void run();
  void switchView();

  bool playerview = true;
  demos::ErrorOnce errors_;
};
