// Paints the screen items over the 3D view with Dear ImGui's draw lists (no ImGui windows: the
// game's widgets keep their own layout and click rules).
#pragma once

#include <vector>

#include "platform/ui/TextFit.h"
#include "platform/window/GlyphAtlas.h"
#include "platform/ui/UiLayout.h"

namespace eng::window {

// Inside an ImGui frame; `pointer` is the mouse in screen pixels, for the hover look.
// How wide a line of text draws with the atlas's font at a size (sizes are ems: a CJK glyph's
// width), the measure the painter breaks lines with.
ui::TextMeasure fontMeasure(const GlyphAtlas& atlas);
// The font's draw size per em.
float emScale(const GlyphAtlas& atlas);

void paintItems(const std::vector<ui::UiItem>& items, const GlyphAtlas& atlas, Vec2 pointer, bool pointerFree);

}  // namespace eng::window
