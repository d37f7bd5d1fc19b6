// The row's arrangement.
#include "platform/ui/LayoutRow.h"

#include "platform/game_object.h"
#include "platform/ui/RectTransform.h"

namespace eng {

// Walks the children in order, pins each active one to the row's left middle and advances by its
// width plus the gap: widths 100 and 50 with gap 12 start at 0 and 112.
void LayoutRow::arrange() {
  float x = 0.0f;
  for (GameObject* child : gameObject()->children()) {
    auto* rt = child->GetComponent<RectTransform>();
    if (!rt || !child->activeSelf()) continue;
    rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.0f, 0.5f);
    rt->anchoredPosition = Vec2(x, 0.0f);
    x += rt->sizeDelta.x + gap;
  }
}

}  // namespace eng
