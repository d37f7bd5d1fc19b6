// The row's arrangement.
#include "platform/ui/LayoutRow.h"

#include <algorithm>
#include <vector>

#include "platform/game_object.h"
#include "platform/ui/RectTransform.h"

namespace eng {

// Positions the active children that have a RectTransform, in child order: as a grid when columns
// is above zero, else as a stack from the top or a row from the left edge. It overwrites their
// anchors, pivots and positions but reads their sizes, so those must be set beforehand.
void LayoutRow::arrange() {
  if (columns > 0) {
    arrangeGrid();
    return;
  }
  if (vertical) {
    float y = padding;
    bool any = false;
    for (GameObject* child : gameObject()->children()) {
      auto* rt = child->GetComponent<RectTransform>();
      if (!rt || !child->activeSelf()) continue;
      rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.5f, 1.0f);
      rt->anchoredPosition = Vec2(0.0f, -y);
      y += rt->sizeDelta.y + gap;
      any = true;
    }
    // Each child adds a trailing gap, removed here: two 40-high children with gap 10 and padding 5
    // reach y = 105, giving a height of 100.
    if (fit)
      if (auto* own = gameObject()->GetComponent<RectTransform>()) own->sizeDelta.y = (any ? y - gap : y) + padding;
    return;
  }
  float x = 0.0f;
  for (GameObject* child : gameObject()->children()) {
    auto* rt = child->GetComponent<RectTransform>();
    if (!rt || !child->activeSelf()) continue;
    rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.0f, 0.5f);
    rt->anchoredPosition = Vec2(x, 0.0f);
    x += rt->sizeDelta.x + gap;
  }
}

void LayoutRow::arrangeGrid() {
  std::vector<RectTransform*> cells;
  for (GameObject* child : gameObject()->children())
    if (auto* rt = child->GetComponent<RectTransform>(); rt && child->activeSelf()) cells.push_back(rt);
  // The first cell is read next, so an empty list must stop here.
  if (cells.empty()) return;
  // Every cell takes the first's size; the grid is centred on the widget.
  const Vec2 cell = cells.front()->sizeDelta;
  const int count = static_cast<int>(cells.size());
  // Seven cells in 3 columns need (7 + 2) / 3 = 3 rows; two cells are centred as 2 across.
  const int across = std::min(columns, count), down = (count + columns - 1) / columns;
  const Vec2 whole(static_cast<float>(across) * cell.x + static_cast<float>(across - 1) * gap,
                   static_cast<float>(down) * cell.y + static_cast<float>(down - 1) * gap);
  for (int i = 0; i < count; ++i) {
    RectTransform* rt = cells[static_cast<std::size_t>(i)];
    rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.5f);
    // Three 100-wide cells with gap 10 span 320 and land at -110, 0 and 110.
    const float x = -whole.x / 2.0f + cell.x / 2.0f + static_cast<float>(i % columns) * (cell.x + gap);
    const float y = whole.y / 2.0f - cell.y / 2.0f - static_cast<float>(i / columns) * (cell.y + gap);
    rt->anchoredPosition = Vec2(x, y);
  }
}

}  // namespace eng
