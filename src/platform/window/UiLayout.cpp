// Laying out the canvases' widgets, the immediate-mode GUI and the host's overlays.
#include "platform/window/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchArea.h"
#include "platform/window/SimulatedHost.h"

namespace eng::window {

namespace {

// Turns the scene's widgets, the immediate-mode GUI and the host's overlays into one flat list of
// items with rectangles in screen pixels, y growing downwards. Each root canvas is walked depth
// first, handing a parent's area down to its children, and every widget found appends its items.
// The list order carries meaning: later items cover earlier ones when painted, and the hit test
// reads the list backwards so that what is seen on top is pressed first. Items keep raw pointers
// to their widgets, so a list must not be used after those widgets are gone.
const Vec4 kPlainButton{0.86f, 0.86f, 0.86f, 1.0f};
const Vec4 kDropdownBox{0.95f, 0.95f, 0.95f, 1.0f};
const Vec4 kDarkText{0.15f, 0.15f, 0.15f, 1.0f};
constexpr float kOptionHeight = 36.0f;

// A widget's rectangle with the canvas's origin at the bottom left, as the layout values mean it.
struct Area {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 size() const { return max - min; }
};

// Anchors are fractions of the parent's area, and the pivot is the widget's own fraction that
// lands on the anchored position. With a parent of 800 by 600, anchors and pivot at 0.5, no offset
// and a sizeDelta of 200 by 100, the result runs from (300, 250) to (500, 350).
Area place(const RectTransform& rt, const Area& parent, const Vec3& scale) {
  const Vec2 anchorMin = parent.min + rt.anchorMin * parent.size();
  const Vec2 anchorMax = parent.min + rt.anchorMax * parent.size();
  const Vec2 reference = anchorMin + (anchorMax - anchorMin) * rt.pivot;
  const Vec2 pivotAt = reference + rt.anchoredPosition;
  // Anchors that lie apart stretch the widget with its parent, and sizeDelta adds to that stretch.
  // The absolute value keeps a mirrored widget, with negative scale, from getting a negative size.
  const Vec2 size = ((anchorMax - anchorMin) + rt.sizeDelta) * glm::abs(Vec2(scale.x, scale.y));
  const Vec2 min = pivotAt - size * rt.pivot;
  return {min, min + size};
}

// One walk serves one root canvas. Ordinary items go straight to the shared output, while option
// lists wait in onTop until the caller appends them after the walk.
struct CanvasWalk {
  const UiScreen& screen;
  std::vector<UiItem>& out;
  std::vector<UiItem> onTop;  // open dropdown lists cover everything drawn after them

  Rect toScreen(const Area& a) const {
    const Vec2 size = glm::max(a.size(), Vec2(0.0f));
    // Flips the y axis: the top edge is the area's max.y measured down from the screen's height.
    // On a screen 600 high, an area from y 250 to 350 starts at 600 - 350 = 250.
    return {a.min.x, static_cast<float>(screen.height) - a.max.y, size.x, size.y};
  }

  void walk(GameObject* object, const Area& parent) {
    // An inactive object hides its whole subtree, because the walk returns before reaching the
    // children.
    if (!object || !object->activeInHierarchy()) return;
    // An object without an enabled RectTransform passes its parent's area on unchanged, so its
    // children still have something to be placed in.
    Area area = parent;
    if (auto* rt = object->GetComponent<RectTransform>(); rt && rt->enabled())
      area = place(*rt, parent, object->transform().localScale());
    // Emitting before descending puts children after their parent in the list, hence on top of it
    // and ahead of it in the hit test.
    emit(*object, toScreen(area));
    for (GameObject* child : object->children()) walk(child, area);
  }

  template <class T>
  static T* shown(const GameObject& object) {
    T* c = object.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
  }

  // The order here is the paint order within one object: the picture lies at the back and the text
  // comes last, over any control on the same object.
  void emit(const GameObject& object, const Rect& rect) {
    auto* image = shown<Image>(object);
    auto* button = shown<Button>(object);
    if (image) addImage(*image, rect);
    if (button) addButton(*button, rect, image != nullptr);
    if (auto* area = shown<TouchArea>(object)) addTouchArea(*area, rect);
    if (auto* slider = shown<Slider>(object)) addSlider(*slider, rect);
    if (auto* dropdown = shown<Dropdown>(object)) addDropdown(*dropdown, rect);
    if (auto* text = shown<Text>(object)) addText(*text, rect);
  }

  void addImage(const Image& image, const Rect& rect) {
    Vec4 color = image.color;
    // The sprite's tint multiplies the image's colour, so a zero alpha in either one drops the
    // item.
    if (image.sprite) color *= image.sprite->tint;
    if (color.w <= 0.0f) return;
    UiItem item = makeItem(UiKind::Panel, rect, color);
    item.fraction = image.fillAmount;
    out.push_back(std::move(item));
  }

  void addButton(Button& button, const Rect& rect, bool hasPicture) {
    // Without a picture of its own the button would have no visible body, since the Button item
    // stands for the press area and its highlight.
    if (!hasPicture) out.push_back(makeItem(UiKind::Panel, rect, kPlainButton));
    UiItem item = makeItem(UiKind::Button, rect);
    // A button that can't be pressed is still listed and still found by the hit test, so a press
    // on it doesn't fall through to what lies beneath.
    item.enabled = button.pressable();
    item.widget = &button;
    out.push_back(std::move(item));
  }

  void addTouchArea(TouchArea& area, const Rect& rect) {
    // Layout writes the pixel rectangle back into the component. An area that is hidden this frame
    // isn't reached and keeps its last rectangle.
    area.screenRect = rect;
    UiItem item = makeItem(area.surface ? UiKind::TouchSurface : UiKind::TouchButton, rect);
    item.widget = &area;
    out.push_back(std::move(item));
  }

  void addSlider(Slider& slider, const Rect& rect) {
    UiItem item = makeItem(UiKind::Slider, rect);
    const float span = slider.maxValue - slider.minValue;
    // A zero span would divide by zero, so it counts as empty. A range that runs backwards works
    // too: from 10 to 0 with value 7 gives -3 / -10 = 0.3.
    item.fraction = span != 0.0f ? std::clamp((slider.value.get() - slider.minValue) / span, 0.0f, 1.0f) : 0.0f;
    item.minValue = slider.minValue;
    item.maxValue = slider.maxValue;
    item.widget = &slider;
    out.push_back(std::move(item));
  }

  void addDropdown(Dropdown& dropdown, const Rect& rect) {
    UiItem box = makeItem(UiKind::Dropdown, rect, kDropdownBox, dropdown.captionText());
    box.fontSize = std::clamp(rect.height * 0.5f, 10.0f, 40.0f);
    box.placement = {0, 1};
    box.widget = &dropdown;
    // Copied rather than moved, because the options below still read the box's font size.
    out.push_back(box);
    if (dropdown.instanceId() != screen.openDropdown) return;
    for (std::size_t i = 0; i < dropdown.options.size(); ++i) {
      // Options stack downwards from the box's lower edge. For a box at y 100 and 40 high, option
      // 2 starts at 100 + 40 + 72 = 212.
      UiItem option = makeItem(UiKind::DropdownOption, {rect.x, rect.y + rect.height + kOptionHeight * i, rect.width, kOptionHeight},
                    kDropdownBox, dropdown.options[i]);
      option.fontSize = box.fontSize;
      option.placement = {0, 1};
      option.widget = &dropdown;
      option.index = static_cast<int>(i);
      // For an option, enabled marks the current choice and doesn't say whether it can be pressed;
      // the painter highlights it by this flag.
      option.enabled = static_cast<int>(i) == dropdown.value.get();
      onTop.push_back(std::move(option));
    }
  }

  void addText(const Text& text, const Rect& rect) {
    if (text.text.empty() || text.color.w <= 0.0f) return;
    UiItem item = makeItem(UiKind::Label, rect, text.color, text.text);
    item.fontSize = static_cast<float>(std::max(text.fontSize, 1));
    item.placement = TextPlacement::fromAnchorIndex(static_cast<int>(text.alignment));
    out.push_back(std::move(item));
  }
};

// The search starts at the parent so that the canvas doesn't find itself. A nested canvas is laid
// out in its outer canvas's walk and would appear twice if it were a root as well.
bool underAnotherCanvas(const Canvas& canvas) {
  const GameObject* parent = canvas.gameObject()->parent();
  return parent && parent->GetComponentInParent<Canvas>() != nullptr;
}

void layoutGui(Engine& engine, std::vector<UiItem>& out) {
  auto* recorder = engine.findModule<GuiRecorder>();
  if (!recorder) return;
  // Ends this frame's pass even when the recorder's own render step comes after ours, so a
  // frame whose scene drew no GUI shows none.
  recorder->render();
  int sliders = 0;
  for (const GuiItem& g : recorder->items()) {
    UiItem item;
    item.rect = g.rect;
    item.color = g.color;
    item.text = g.text;
    switch (g.kind) {
      case GuiKind::Label:
        item.kind = UiKind::GuiLabel;
        item.placement = {0, 0};
        break;
      case GuiKind::Box:
        item.kind = UiKind::GuiBox;
        item.placement = {1, 0};
        break;
      case GuiKind::Button:
        item.kind = UiKind::GuiButton;
        break;
      case GuiKind::Slider: {
        item.kind = UiKind::GuiSlider;
        // Sliders are numbered among themselves, skipping other kinds: label, slider, button,
        // slider gives indices 0 and 1.
        item.index = sliders++;
        item.minValue = g.minValue;
        item.maxValue = g.maxValue;
        const float span = g.maxValue - g.minValue;
        item.fraction = span != 0.0f ? std::clamp((g.value - g.minValue) / span, 0.0f, 1.0f) : 0.0f;
        break;
      }
    }
    out.push_back(std::move(item));
  }
}

void layoutHost(const UiScreen& screen, std::vector<UiItem>& out) {
  if (!screen.host) return;
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  if (screen.host->toastShowing()) {
    // The rectangle has no size and marks the toast's centre; the painter grows the box around it
    // from the measured text.
    UiItem toast = makeItem(UiKind::Toast, {w * 0.5f, h * 0.82f, 0.0f, 0.0f}, Vec4(1.0f), screen.host->toastText());
    toast.fontSize = 24.0f;
    out.push_back(std::move(toast));
  }
  if (screen.host->advertShowing()) {
    // Rounding up keeps the count at 1 until the time has run out: 2.3 seconds left shows 3.
    const int seconds = static_cast<int>(std::ceil(screen.host->advertSecondsLeft()));
    UiItem curtain = makeItem(UiKind::AdvertCurtain, {0.0f, 0.0f, w, h}, Vec4(0.05f, 0.05f, 0.08f, 0.94f),
                   "广告 " + std::to_string(seconds) + " 秒后获得奖励");
    curtain.fontSize = 36.0f;
    out.push_back(std::move(curtain));
    // Added after the curtain, which covers the screen and takes presses itself; in the other
    // order the curtain would win each hit test over this button.
    UiItem close = makeItem(UiKind::AdvertClose, {w - 150.0f, 24.0f, 126.0f, 52.0f}, Vec4(0.3f, 0.3f, 0.3f, 1.0f), "关闭");
    close.fontSize = 26.0f;
    out.push_back(std::move(close));
  }
}

}  // namespace

void layoutCanvases(Engine& engine, const UiScreen& screen, std::vector<UiItem>& out) {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : engine.FindObjectsOfType<Canvas>())
    if (canvas->enabled() && !underAnotherCanvas(*canvas)) roots.push_back(canvas);
  // The stable sort keeps canvases of equal sortingOrder in the order they were found.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  const Area whole{Vec2(0.0f), Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height))};
  for (Canvas* canvas : roots) {
    CanvasWalk walk{screen, out, {}};
    walk.walk(canvas->gameObject(), whole);
    // Appended before the next canvas is walked, so an open list covers its own canvas but not one
    // with a higher sorting order.
    for (UiItem& item : walk.onTop) out.push_back(std::move(item));
  }
}

// The call order sets the layers from back to front: world labels, canvases, immediate-mode GUI,
// host overlays.
std::vector<UiItem> layoutScreen(Engine& engine, const UiScreen& screen) {
  std::vector<UiItem> items;
  layoutWorldLabels(engine, screen, items);
  layoutCanvases(engine, screen, items);
  layoutGui(engine, items);
  layoutHost(screen, items);
  return items;
}

// Kinds that take a press. Labels and panels are left out, so a caption lying over a button lets
// the press through to it.
bool isInteractive(const UiItem& item) {
  switch (item.kind) {
    case UiKind::Button:
    case UiKind::Slider:
    case UiKind::Dropdown:
    case UiKind::DropdownOption:
    case UiKind::GuiButton:
    case UiKind::GuiSlider:
    case UiKind::AdvertCurtain:
    case UiKind::AdvertClose:
    case UiKind::TouchButton:
    case UiKind::TouchSurface:
      return true;
    default:
      return false;
  }
}

// Returns the topmost interactive item under the point, or null if there is none. The pointer
// leads into the given vector and is lost once that vector changes or dies.
const UiItem* hitTest(const std::vector<UiItem>& items, Vec2 point) {
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (isInteractive(*it) && it->rect.contains(point)) return &*it;
  return nullptr;
}

}  // namespace eng::window
