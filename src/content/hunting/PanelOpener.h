// The buttons that only open or close a panel (a mode's level list, the options screen, the quit
// dialog, the hunt's weapon offers): the panel is the button's argument.
#pragma once

#include "platform/component.h"

class PanelOpener : public eng::Component {
  ENG_COMPONENT(PanelOpener)
  ENG_OPERATIONS
 public:
  void Open(eng::GameObject* panel);
  void Close(eng::GameObject* panel);
  // Shows a hidden panel, hides a shown one.
  void Toggle(eng::GameObject* panel);

 private:
  void show(eng::GameObject* panel, bool shown, const char* operation);
};
