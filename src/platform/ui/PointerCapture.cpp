// Pointer ownership between mouse look and the widgets.
#include "platform/ui/PointerCapture.h"

#include <algorithm>

namespace eng::ui {

void PointerCapture::update(bool hunting, const ButtonIds& shownButtons) {
  if (!captured_) return;
  const bool newPanel = !std::includes(shownAtCapture_.begin(), shownAtCapture_.end(), shownButtons.begin(),
                                       shownButtons.end());
  if (!hunting || newPanel) captured_ = false;
  // Buttons that went away (a closed hint) do not count against a later panel's.
  if (captured_) shownAtCapture_ = shownButtons;
}

bool PointerCapture::clickedScene(bool hunting, const ButtonIds& shownButtons) {
  if (!hunting) return false;
  captured_ = true;
  shownAtCapture_ = shownButtons;
  return true;
}

}  // namespace eng::ui
