// Placing widgets: anchors, pivots and sizes worked out in canvas units, then scaled to pixels.
#include "platform/ui/WidgetPlacement.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace eng::ui {

namespace {

constexpr float kLongScreen = 2.0f;  // width / height from which the side insets apply
constexpr float kSideInset = 64.0f;
constexpr float kGestureBar = 16.0f;

// A rectangle with the origin at the bottom left, as the layout values mean it.
struct Area {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 size() const { return max - min; }
};

// Works from the bottom-left corner in canvas units. In a 1280 x 720 parent with both anchors and
// the pivot at (1, 1), position (-20, -20) and size (200, 60), the pivot lands at (1260, 700) and
// the area spans (1060, 640) to (1260, 700).
Area place(const RectTransform& rt, const Area& parent, const Vec3& scale) {
  const Vec2 anchorMin = parent.min + rt.anchorMin * parent.size();
  const Vec2 anchorMax = parent.min + rt.anchorMax * parent.size();
  const Vec2 reference = anchorMin + (anchorMax - anchorMin) * rt.pivot;
  const Vec2 pivotAt = reference + rt.anchoredPosition;
  // Anchors set apart stretch the widget, and sizeDelta is added to that span: -40 across a full
  // 1280 gives 1240. The absolute scale keeps a mirrored widget's size from turning negative.
  const Vec2 size = ((anchorMax - anchorMin) + rt.sizeDelta) * glm::abs(Vec2(scale.x, scale.y));
  const Vec2 min = pivotAt - size * rt.pivot;
  return {min, min + size};
}

// A nested canvas is already reached by the walk of its outer one, so drawing it as a root too
// would place its widgets twice.
bool underAnotherCanvas(const Canvas& canvas) {
  const GameObject* parent = canvas.gameObject()->parent();
  return parent && parent->GetComponentInParent<Canvas>() != nullptr;
}

struct Walk {
  CanvasFrame frame;
  Area safe;
  std::size_t canvas;
  std::vector<PlacedWidget>& out;

  // Flips y, since layout counts from the bottom and the screen from the top: in a frame 720 units
  // high at scale 1.5, a top edge at 700 lands 30 pixels down.
  Rect toScreen(const Area& a) const {
    const Vec2 size = glm::max(a.size(), Vec2(0.0f));
    return {a.min.x * frame.scale, (frame.size.y - a.max.y) * frame.scale, size.x * frame.scale, size.y * frame.scale};
  }

  // An inactive object hides its whole subtree. One without an enabled RectTransform still gets an
  // entry and hands its parent's area on to its children.
  void walk(GameObject* object, const Area& parent) {
    if (!object || !object->activeInHierarchy()) return;
    Area area = parent;
    if (auto* rt = object->GetComponent<RectTransform>(); rt && rt->enabled())
      area = place(*rt, rt->insideSafeArea ? safe : parent, object->transform().localScale());
    out.push_back({object, toScreen(area), frame.scale, canvas});
    for (GameObject* child : object->children()) walk(child, area);
  }
};

}  // namespace

// The height test also guards the division. A 1280 x 720 canvas (1.78) gets no insets, while 1600
// x 720 (2.22) does.
SafeInsets safeInsetsFor(Vec2 canvasSize) {
  if (canvasSize.y <= 0.0f || canvasSize.x / canvasSize.y < kLongScreen) return {};
  return {kSideInset, kSideInset, 0.0f, kGestureBar};
}

CanvasFrame canvasFrame(const Canvas& canvas, int width, int height) {
  const Vec2 screen(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
  CanvasFrame frame;
  const Vec2 reference = canvas.referenceResolution;
  // Without a reference one unit is one pixel, and the insets stay zero however long the screen
  // is.
  if (reference.x <= 0.0f || reference.y <= 0.0f) {
    frame.size = screen;
    return frame;
  }
  // For a 1280 x 720 reference on 2400 x 1080 the ratios are 1.875 and 1.5, so the scale is 1.5
  // and the canvas measures 1600 x 720 units.
  frame.scale = std::min(screen.x / reference.x, screen.y / reference.y);
  frame.size = screen / frame.scale;
  frame.safe = safeInsetsFor(frame.size);
  return frame;
}

std::vector<Canvas*> drawnCanvases(Engine& engine) {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : engine.live<Canvas>())
    if (canvas->enabled() && !underAnotherCanvas(*canvas)) roots.push_back(canvas);
  // Stable, so canvases of equal order keep the engine's order.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

std::vector<PlacedWidget> placeWidgets(Engine& engine, int width, int height) {
  std::vector<PlacedWidget> out;
  const std::vector<Canvas*> canvases = drawnCanvases(engine);
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    const CanvasFrame frame = canvasFrame(*canvases[i], width, height);
    const Area whole{Vec2(0.0f), frame.size};
    const Area safe{Vec2(frame.safe.left, frame.safe.bottom), frame.size - Vec2(frame.safe.right, frame.safe.top)};
    Walk walk{frame, safe, i, out};
    walk.walk(canvases[i]->gameObject(), whole);
  }
  return out;
}

}  // namespace eng::ui
