// Paints the screen items over the 3D view with Dear ImGui's draw lists (no ImGui windows: the
// game's widgets keep their own layout and click rules).
#pragma once

#include <vector>

#include "platform/window/GlyphAtlas.h"
#include "platform/window/UiLayout.h"

namespace eng::window {

// Inside an ImGui frame; `pointer` is the mouse in screen pixels, for the hover look.
void paintItems(const std::vector<UiItem>& items, const GlyphAtlas& atlas, Vec2 pointer, bool pointerFree);

}  // namespace eng::window
