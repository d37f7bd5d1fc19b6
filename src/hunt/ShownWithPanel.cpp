// Following the panel's visibility.
#include "hunt/ShownWithPanel.h"

#include "platform/game_object.h"

// Each LateUpdate copies whether the panel is active in the hierarchy to the widgets; no panel
// hides them.
void ShownWithPanel::LateUpdate() {
  eng::GameObject* shown = widgets.get();
  if (!shown) return;
  const bool on = panel && panel->activeInHierarchy();
  if (shown->activeSelf() != on) shown->SetActive(on);
}
