// A widget that follows the pointer pressing it, for on-screen controls that act while held rather
// than on release: a fire button, a stick's zone, a surface that turns the view while dragged.
// The window (and scripted taps) route presses to it through the same hit test as every widget;
// the mouse and each finger are pointers of their own, and one pointer at a time holds an area.
//
// What happened between two frames belongs to the next one: a press and release that both came
// before a frame read as pressed and released in it, so a quick tap is never lost.
#pragma once

#include "platform/component.h"
#include "platform/transform.h"
#include "platform/ui/GuiRecorder.h"

namespace eng {

class TouchArea : public Component {
  ENG_COMPONENT(TouchArea)
 public:
  static constexpr int kMouse = -1;  // the mouse's pointer id; fingers count from 0

  // A drag surface lies under the buttons: overlapping it is by design, and a button over it wins.
  bool surface = false;
  // Where the layout last showed it, pixels from the top-left corner (the layout writes it).
  Rect screenRect;

  // Pointer events, positions in pixels from the top-left corner.
  void pointerDown(int pointer, Vec2 at);
  void pointerMoved(int pointer, Vec2 at);
  void pointerUp(int pointer, Vec2 at);
  // Lets go without a release (the area was hidden while held).
  void cancel();

  bool held() const { return holder_ != kNobody; }
  bool pressedThisFrame() const { return pressFrame_ == currentFrame(); }
  bool releasedThisFrame() const { return releaseFrame_ == currentFrame(); }
  // Held now, or pressed and already released since the last frame.
  bool pressed() const { return held() || pressedThisFrame(); }
  int holder() const { return holder_; }
  Vec2 position() const { return position_; }
  Vec2 pressPosition() const { return pressPosition_; }
  // Pointer travel in pixels since the last frame (y grows downwards).
  Vec2 travel() const { return travelFrame_ == currentFrame() ? travel_ : Vec2(0.0f); }
  // Reference units per pixel, from the shown size against the laid-out size (1 when unknown).
  float unitsPerPixel() const;

 private:
  static constexpr int kNobody = -2;
  int currentFrame() const;
  int eventFrame() const { return currentFrame() + 1; }
  void addTravel(Vec2 delta);

  int holder_ = kNobody;
  Vec2 position_{0.0f};
  Vec2 pressPosition_{0.0f};
  Vec2 travel_{0.0f};
  int travelFrame_ = -1;
  int pressFrame_ = -1;
  int releaseFrame_ = -1;
};

}  // namespace eng
