// Presses of pointers (the mouse, each finger, scripted clicks and taps) on what the screen showed
// last: the hit test picks the topmost widget under the point, a button acts when the press is let
// go over it, a slider follows the drag, a dropdown opens and picks, and an on-screen control (a
// TouchArea) is held for as long as the pointer stays down. The window and the headless scenario
// steps share one per engine, so a click means the same in both.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/UiLayout.h"

namespace eng::ui {

class WidgetPointer : public EngineModule {
 public:
  static constexpr int kMouse = -1;  // the mouse's pointer id; fingers count from 0

  explicit WidgetPointer(Engine& engine) : engine_(engine) {}

  // What the screen shows now (the window's last frame, or a layout a scripted click made).
  void show(std::vector<UiItem> items) { items_ = std::move(items); }
  const std::vector<UiItem>& items() const { return items_; }
  void setHost(HostOverlay* host) { host_ = host; }
  // Lays the screen out at this size (with the open list, without a host) and shows that.
  void showLayout(int width, int height);

  // A press at a point, pixels from the top-left corner. True when the screen took it (a widget,
  // the advert, or closing an open list); false when it reached nothing and belongs to the scene.
  bool down(int pointer, Vec2 at, int button = 0);
  void moved(int pointer, Vec2 at);
  // True when a widget held this pointer.
  bool up(int pointer, Vec2 at);
  bool holds(int pointer) const { return pressed_.count(pointer) > 0; }

  // A finger on the screen, the one path of the window, the browser page and scripted taps: a
  // widget under it takes it and the game never sees it; otherwise it reaches the game's input as
  // a touch (`inGame`: pixels from the bottom-left corner), unless the game does not listen (an
  // advert covers it). Either way the game learns that the screen is touched.
  void fingerDown(int finger, Vec2 at, Vec2 inGame, bool gameListens = true);
  void fingerMoved(int finger, Vec2 at, Vec2 inGame);
  void fingerUp(int finger, Vec2 at, Vec2 inGame);
  // Where the buttons held down by a pointer are shown now (they darken until let go).
  std::vector<Rect> heldButtons() const;

  std::uint64_t openDropdown() const { return openDropdown_; }
  void closeDropdown() { openDropdown_ = 0; }

 private:
  void activate(const UiItem& item, Vec2 at);
  void slide(const UiItem& item, Vec2 at);

  Engine& engine_;
  HostOverlay* host_ = nullptr;
  std::vector<UiItem> items_;
  std::map<int, UiItem> pressed_;  // by pointer: the widget its press went down on
  std::set<int> gameFingers_;      // fingers that went to the game, not to a widget
  std::uint64_t openDropdown_ = 0;
};

// Reference units of the 1280 x 720 design canvas to pixels of a screen this size: the canvas
// scales by the smaller of the two ratios, from the top-left corner.
Vec2 referenceToPixels(Vec2 units, int width, int height);

}  // namespace eng::ui
