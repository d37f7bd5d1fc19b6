// Routing pointer presses to the widget under them.
#include "platform/ui/WidgetPointer.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/GuiRecorder.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/HostOverlay.h"

namespace eng::ui {

namespace {

// Null also when the widget is gone, so callers test the result before using it.
TouchArea* touchAreaOf(const UiItem& item) {
  if (item.kind != UiKind::TouchButton && item.kind != UiKind::TouchSurface) return nullptr;
  return dynamic_cast<TouchArea*>(item.widget.get());
}

bool isSlider(const UiItem& item) { return item.kind == UiKind::Slider || item.kind == UiKind::GuiSlider; }

}  // namespace

void WidgetPointer::showLayout(int width, int height) {
  show(layoutScreen(engine_, UiScreen{std::max(width, 1), std::max(height, 1), openDropdown_, host_}));
}

bool WidgetPointer::down(int pointer, Vec2 at, int button) {
  const UiItem* hit = hitTest(items_, at);
  // While the advert covers the game, only its close button can be pressed.
  if (host_ && host_->advertShowing()) {
    // Presses elsewhere are swallowed without being recorded, so letting go of them activates
    // nothing.
    if (hit && hit->kind == UiKind::AdvertClose && button == 0) pressed_[pointer] = *hit;
    return true;
  }
  // An open list closes on any press that is not on it or its box, and the press ends there.
  if (openDropdown_ && !(hit && (hit->kind == UiKind::DropdownOption || hit->kind == UiKind::Dropdown))) {
    openDropdown_ = 0;
    return true;
  }
  if (!hit) return false;
  // Other mouse buttons are stopped by the widget but do not operate it.
  if (button != 0) return true;
  // Kept as a copy, because the next show() replaces the items that `hit` points into while the
  // press may still be held.
  pressed_[pointer] = *hit;
  // Sliders and touch areas respond at once; the other kinds wait for up().
  if (isSlider(*hit)) slide(*hit, at);
  if (TouchArea* area = touchAreaOf(*hit)) area->pointerDown(pointer, at);
  return true;
}

// Follows the widget the press began on, even when the pointer has left its rectangle; slide()
// clamps the value there.
void WidgetPointer::moved(int pointer, Vec2 at) {
  auto it = pressed_.find(pointer);
  if (it == pressed_.end()) return;
  if (isSlider(it->second)) slide(it->second, at);
  if (TouchArea* area = touchAreaOf(it->second)) area->pointerMoved(pointer, at);
}

bool WidgetPointer::up(int pointer, Vec2 at) {
  auto it = pressed_.find(pointer);
  if (it == pressed_.end()) return false;
  // Copied before the erase destroys the entry, and erased before activation so that game code run
  // by the press already sees the pointer as free.
  const UiItem item = it->second;
  pressed_.erase(it);
  // A touch area is told of the release wherever it happens, so a control cannot stay held after
  // the finger slides off it.
  if (TouchArea* area = touchAreaOf(item)) {
    area->pointerUp(pointer, at);
    return true;
  }
  if (item.rect.contains(at)) activate(item, at);
  return true;
}

std::vector<Rect> WidgetPointer::heldButtons() const {
  std::vector<Rect> rects;
  for (const auto& [pointer, held] : pressed_) {
    // Without the widget test, a removed button would match other items whose widget is also null.
    if (held.kind != UiKind::Button || !held.widget) continue;
    for (const UiItem& item : items_)
      if (item.kind == UiKind::Button && item.widget.get() == held.widget.get()) rects.push_back(item.rect);
  }
  return rects;
}

void WidgetPointer::activate(const UiItem& item, Vec2 at) {
  switch (item.kind) {
    case UiKind::Button:
      if (auto* button = dynamic_cast<Button*>(item.widget.get())) button->press();
      break;
    case UiKind::Dropdown:
      // Pressing the box of the open list closes it; pressing another dropdown's box switches to
      // that list, as only one id is kept.
      if (item.widget) openDropdown_ = openDropdown_ == item.widget->instanceId() ? 0 : item.widget->instanceId();
      break;
    case UiKind::DropdownOption:
      if (auto* dropdown = dynamic_cast<Dropdown*>(item.widget.get())) dropdown->setValue(item.index);
      openDropdown_ = 0;
      break;
    case UiKind::GuiButton:
      engine_.module<GuiRecorder>().clickAt(at);
      break;
    case UiKind::AdvertClose:
      if (host_) host_->closeAdvert();
      break;
    default:
      break;
  }
}

// For a bar at x 100, 200 wide, with values 0 to 10, a press at x 150 gives fraction 0.25 and
// value 2.5. A bar without width gives the minimum.
void WidgetPointer::slide(const UiItem& item, Vec2 at) {
  const float fraction = item.rect.width > 0.0f ? std::clamp((at.x - item.rect.x) / item.rect.width, 0.0f, 1.0f) : 0.0f;
  const float value = item.minValue + (item.maxValue - item.minValue) * fraction;
  if (item.kind == UiKind::GuiSlider) {
    engine_.module<GuiRecorder>().slideNext(static_cast<std::size_t>(item.index), value);
  } else if (auto* slider = dynamic_cast<Slider*>(item.widget.get())) {
    slider->setValue(value);
  }
}

// On 2400 x 1080 the ratios are 1.875 and 1.5, so (100, 40) becomes (150, 60).
Vec2 referenceToPixels(Vec2 units, int width, int height) {
  const float scale = std::min(static_cast<float>(std::max(width, 1)) / 1280.0f, static_cast<float>(std::max(height, 1)) / 720.0f);
  return units * scale;
}

void WidgetPointer::fingerDown(int finger, Vec2 at, Vec2 inGame, bool gameListens) {
  InputState& input = engine_.input();
  input.noteTouchScreen();
  // down() comes first so that widgets, such as the advert's close button, still get the finger
  // when the game is not listening.
  if (down(finger, at) || !gameListens) return;
  input.beginTouch(finger, inGame);
  gameFingers_.insert(finger);
}

// The choice made at the press holds for the whole touch: a game finger sliding over a button does
// not press it, since moved() ignores pointers without a recorded widget.
void WidgetPointer::fingerMoved(int finger, Vec2 at, Vec2 inGame) {
  if (gameFingers_.count(finger)) engine_.input().moveTouch(finger, inGame);
  moved(finger, at);
}

void WidgetPointer::fingerUp(int finger, Vec2 at, Vec2 inGame) {
  // Depends only on how the touch began, so a game touch is ended even if an advert has appeared
  // meanwhile.
  if (gameFingers_.erase(finger)) engine_.input().endTouch(finger, inGame);
  up(finger, at);
}

}  // namespace eng::ui
