// Who owns the mouse pointer: mouse look during a hunt, or the widgets. A click into the scene
// while the hunt runs captures it; Escape, a stopped clock, the end of the hunt or a panel that
// brings new buttons (the result panel) gives it back, so the player can press them.
#pragma once

#include <cstdint>
#include <set>

namespace eng::ui {

class PointerCapture {
 public:
  using ButtonIds = std::set<std::uint64_t>;

  // Once per frame: whether a hunt is running and which buttons are shown and pressable now.
  void update(bool hunting, const ButtonIds& shownButtons);
  // A click that hit no widget; returns whether the pointer is now captured.
  bool clickedScene(bool hunting, const ButtonIds& shownButtons);
  void release() { captured_ = false; }
  bool captured() const { return captured_; }

 private:
  bool captured_ = false;
  ButtonIds shownAtCapture_;
};

}  // namespace eng::ui
