// Laying out the canvases' widgets, the immediate-mode GUI and the host's overlays.
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/WidgetPlacement.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/HostOverlay.h"

namespace eng::ui {

namespace {

// Flattens the screen into one list of items in drawing order, later ones lying over earlier ones.
// layoutScreen adds world labels, canvases, the immediate-mode GUI and the host's overlays in
// turn, and hitTest reads the same list from the back, so the topmost item gets the press.
// CanvasWalk turns each placed widget into items and holds open dropdown lists aside until their
// canvas ends. Items for pressable widgets point to the live component, so a list must not be used
// after its widgets are gone.
const Vec4 kPlainButton{0.86f, 0.86f, 0.86f, 1.0f};
const Vec4 kDropdownBox{0.21f, 0.31f, 0.25f, 1.0f};
constexpr float kOptionHeight = 36.0f;

// One walk serves every canvas, so scale must be set before each emit. Rects arrive in pixels,
// while sizes stored on components are in canvas units and need multiplying by scale.
struct CanvasWalk {
  const UiScreen& screen;
  std::vector<UiItem>& out;
  std::vector<UiItem> onTop;  // open dropdown lists cover everything drawn after them
  float scale = 1.0f;         // pixels per unit of the canvas being walked

  template <class T>
  static T* shown(const GameObject& object) {
    T* c = object.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
  }

  // Pushes from back to front, with the text last so that it lies over its own plate. Image and
  // button are each told of the other, which settles who draws the background and who takes the
  // press.
  void emit(const GameObject& object, const Rect& rect) {
    auto* image = shown<Image>(object);
    auto* button = shown<Button>(object);
    if (image) addImage(*image, rect, button != nullptr);
    if (button) addButton(*button, rect, image != nullptr);
    if (auto* area = shown<TouchArea>(object)) addTouchArea(*area, rect);
    if (auto* slider = shown<Slider>(object)) addSlider(*slider, rect);
    if (auto* dropdown = shown<Dropdown>(object)) addDropdown(*dropdown, rect);
    if (auto* text = shown<Text>(object)) addText(*text, rect);
  }

  void addImage(const Image& image, const Rect& rect, bool pressable) {
    Vec4 color = image.color;
    if (image.sprite) color *= image.sprite->tint;
    if (color.w > 0.0f) {
      UiItem item = makeItem(UiKind::Panel, rect, color);
      item.fraction = image.fillAmount;
      item.radius = image.cornerRadius * scale;
      item.stroke = image.outlineWidth * scale;
      out.push_back(std::move(item));
    }
    // Stands outside the alpha test, so a fully transparent plate still stops presses. A button
    // needs no blocker, since its own item takes the press even when disabled.
    if (image.raycastTarget && !pressable) out.push_back(makeItem(UiKind::Blocker, rect, Vec4(0.0f)));
  }

  void addButton(Button& button, const Rect& rect, bool hasPicture) {
    if (!hasPicture) out.push_back(makeItem(UiKind::Panel, rect, kPlainButton));
    UiItem item = makeItem(UiKind::Button, rect);
    item.enabled = button.pressable();
    item.widget = &button;
    out.push_back(std::move(item));
  }

  void addTouchArea(TouchArea& area, const Rect& rect) {
    // Layout writes to the component here, so screenRect keeps the place from the last layout that
    // showed the area.
    area.screenRect = rect;
    UiItem item = makeItem(area.surface ? UiKind::TouchSurface : UiKind::TouchButton, rect);
    item.widget = &area;
    out.push_back(std::move(item));
  }

  void addSlider(Slider& slider, const Rect& rect) {
    UiItem item = makeItem(UiKind::Slider, rect);
    const float span = slider.maxValue - slider.minValue;
    // Equal limits would divide by zero, so they give an empty bar. With limits 0 and 200, a value
    // of 50 gives 0.25.
    item.fraction = span != 0.0f ? std::clamp((slider.value.get() - slider.minValue) / span, 0.0f, 1.0f) : 0.0f;
    item.minValue = slider.minValue;
    item.maxValue = slider.maxValue;
    item.widget = &slider;
    item.enabled = slider.interactable;
    out.push_back(std::move(item));
  }

  void addDropdown(Dropdown& dropdown, const Rect& rect) {
    UiItem box = makeItem(UiKind::Dropdown, rect, kDropdownBox, dropdown.captionText());
    // At scale 2 the limits are 20 and 80 pixels: a box 60 high gets 27, and one 200 high would
    // get 90 but is held to 80.
    box.fontSize = std::clamp(rect.height * 0.45f, 10.0f * scale, 40.0f * scale);
    box.placement = {0, 1};
    box.widget = &dropdown;
    out.push_back(box);
    if (dropdown.instanceId() != screen.openDropdown) return;
    const float step = kOptionHeight * scale;
    const float top = listTop(rect, static_cast<float>(dropdown.options.size()) * step);
    for (std::size_t i = 0; i < dropdown.options.size(); ++i) {
      UiItem option = makeItem(UiKind::DropdownOption, {rect.x, top + step * static_cast<float>(i), rect.width, step},
                    kDropdownBox, dropdown.options[i]);
      option.fontSize = box.fontSize;
      option.placement = {0, 1};
      option.widget = &dropdown;
      option.index = static_cast<int>(i);
      // For an option this flag marks the current choice, not whether it can be pressed;
      // isInteractive ignores it.
      option.enabled = static_cast<int>(i) == dropdown.value.get();
      onTop.push_back(std::move(option));
    }
  }

  // An open list stays on the screen: below its box when there is room, else above it, else as
  // low as it fits.
  float listTop(const Rect& box, float height) const {
    // On a screen 720 high, a box at y 600 and 40 high with a list of 180 would end at 820, so the
    // list opens above, at 420. A list taller than the screen starts at 0.
    const float screenHeight = static_cast<float>(screen.height);
    if (box.y + box.height + height <= screenHeight) return box.y + box.height;
    if (box.y - height >= 0.0f) return box.y - height;
    return std::max(0.0f, screenHeight - height);
  }

  void addText(const Text& text, const Rect& rect) {
    if (text.text.empty() || text.color.w <= 0.0f) return;
    UiItem item = makeItem(UiKind::Label, rect, text.color, text.text);
    // The size that fits the box (the same fit the layout audit checks), in pixels.
    const FittedText fit = fitText(text.text, rect.width / scale, rect.height / scale, static_cast<float>(std::max(text.fontSize, 1)),
                                           static_cast<float>(std::max(text.minFontSize, 1)));
    // The box was divided by scale so that the fit ran in canvas units, like the font sizes; this
    // brings the result back to pixels.
    item.fontSize = fit.size * scale;
    item.placement = TextPlacement::fromAnchorIndex(static_cast<int>(text.alignment));
    item.outline = text.outline;
    out.push_back(std::move(item));
  }
};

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
        // Counts sliders only, from 0 on each layout. These items carry no widget pointer, so the
        // index tells one slider from another.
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
    // The rect has no size and only gives a point: half the width, 82% of the height.
    UiItem toast = makeItem(UiKind::Toast, {w * 0.5f, h * 0.82f, 0.0f, 0.0f}, Vec4(1.0f), screen.host->toastText());
    toast.fontSize = 24.0f;
    out.push_back(std::move(toast));
  }
  if (screen.host->advertShowing()) {
    // Rounded up, so 4.2 seconds left shows as 5 and 0 does not show while time remains.
    const int seconds = static_cast<int>(std::ceil(screen.host->advertSecondsLeft()));
    UiItem curtain = makeItem(UiKind::AdvertCurtain, {0.0f, 0.0f, w, h}, Vec4(0.05f, 0.05f, 0.08f, 0.94f),
                   "广告 " + std::to_string(seconds) + " 秒后获得奖励");
    curtain.fontSize = 36.0f;
    out.push_back(std::move(curtain));
    // The curtain covers the screen and is interactive, so the close button must come after it for
    // hitTest to find it first.
    UiItem close = makeItem(UiKind::AdvertClose, {w - 150.0f, 24.0f, 126.0f, 52.0f}, Vec4(0.3f, 0.3f, 0.3f, 1.0f), "关闭");
    close.fontSize = 26.0f;
    out.push_back(std::move(close));
  }
}

}  // namespace

void layoutCanvases(Engine& engine, const UiScreen& screen, std::vector<UiItem>& out) {
  const std::vector<PlacedWidget> placed = placeWidgets(engine, screen.width, screen.height);
  CanvasWalk walk{screen, out, {}};
  // Widgets of one canvas must stand together in the list, because a change of canvas between
  // neighbours, or the end of the list, is what releases the held options.
  for (std::size_t i = 0; i < placed.size(); ++i) {
    walk.scale = placed[i].scale;
    walk.emit(*placed[i].object, placed[i].rect);
    // A canvas's open list goes over the rest of that canvas.
    if (i + 1 == placed.size() || placed[i + 1].canvas != placed[i].canvas) {
      for (UiItem& item : walk.onTop) out.push_back(std::move(item));
      walk.onTop.clear();
    }
  }
}

std::vector<UiItem> layoutScreen(Engine& engine, const UiScreen& screen) {
  std::vector<UiItem> items;
  layoutWorldLabels(engine, screen, items);
  layoutCanvases(engine, screen, items);
  layoutGui(engine, items);
  layoutHost(screen, items);
  return items;
}

bool isInteractive(const UiItem& item) {
  switch (item.kind) {
    // A slider that is only a gauge lets the press through to what lies beneath, while a disabled
    // button still counts as interactive and keeps it.
    case UiKind::Slider:
      return item.enabled;
    case UiKind::Button:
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

// Null means that nothing was hit or that a blocker came first. The result points into items, so
// it holds only while that vector is unchanged.
const UiItem* hitTest(const std::vector<UiItem>& items, Vec2 point) {
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->rect.contains(point)) continue;
    if (isInteractive(*it)) return &*it;
    if (it->kind == UiKind::Blocker) return nullptr;
  }
  return nullptr;
}

}  // namespace eng::ui
