// Small scenes for the window's tests: a menu with Chinese captions and a hunt frame with ground,
// trees, dinosaurs and a HUD, built from the engine's primitives and widgets.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/ui/Button.h"

namespace windowtest {

// A menu button's target: starts the hunt scene.
class MenuStarter : public eng::Component {
  ENG_COMPONENT(MenuStarter)
  ENG_OPERATIONS
 public:
  void StartHunt();
};

// The hunt's pause operation as the level managers have it.
class HuntPauser : public eng::Component {
  ENG_COMPONENT(HuntPauser)
  ENG_OPERATIONS
 public:
  int pauses = 0;
  void PausedHere();
};

// The host's callback receiver, registered by its own class and operation names as it wakes.
class PrizeDesk : public eng::Component {
  ENG_COMPONENT(PrizeDesk)
  ENG_OPERATIONS
 public:
  static inline int successes = 0;
  void Awake() override;
  void PayPrize();
};

// The creature viewer's switch: an immediate-mode button, wireframe only while its camera draws.
class ViewerSwitch : public eng::Component {
  ENG_COMPONENT(ViewerSwitch)
 public:
  bool wireframe = false;
  void OnGUI() override;
  void OnPreRender() override;
  void OnPostRender() override;
};

inline constexpr const char* kStartCaption = "开始狩猎";

void buildMenu(eng::Engine& engine);
void buildHunt(eng::Engine& engine);
void buildViewer(eng::Engine& engine);
// A fresh engine with the two scenes, the menu loaded.
void addScenes(eng::Engine& engine);

}  // namespace windowtest
