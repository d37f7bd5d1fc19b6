// The melee weapon preview's buttons.
#include "demos/weapon_preview.h"

#include <utility>

#include "platform/ui/Gui.h"

void weapon_preview::OnGUI() {
  // The trailing space of the last caption is part of it.
  for (auto [x, caption] : {std::pair{10.0f, "random attack (3)"}, std::pair{170.0f, "power attack"},
                            std::pair{330.0f, "finish him"}, std::pair{490.0f, "draw/holster "}})
    eng::Gui::Button(eng::Rect{x, 10.0f, 150.0f, 25.0f}, caption);
}
