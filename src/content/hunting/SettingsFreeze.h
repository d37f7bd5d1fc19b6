// The mountain's settings button freezes the hunt without a panel; its back button takes the same
// place while the hunt is frozen that way (and not by the pause panel), so one face shows at a time.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class SettingsFreeze : public eng::Component {
  ENG_COMPONENT(SettingsFreeze)
 public:
  eng::Ref<eng::GameObject> settings, back, pausePanel;

  void Start() override { show(); }
  void LateUpdate() override { show(); }

 private:
  bool frozenBySettings();
  void show();
};
