// Presses, drags and releases of one on-screen control.
#include "platform/ui/TouchArea.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/RectTransform.h"

namespace eng {

// Lets one pointer at a time hold the area and ignores events from the others. Presses, travel and
// releases are stamped with the frame after the current one, so the queries see them once the
// frame count has moved on.
int TouchArea::currentFrame() const { return engine().time().frameCount; }

void TouchArea::pointerDown(int pointer, Vec2 at) {
  if (held()) return;
  holder_ = pointer;
  position_ = pressPosition_ = at;
  pressFrame_ = eventFrame();
}

void TouchArea::pointerMoved(int pointer, Vec2 at) {
  if (pointer != holder_) return;
  addTravel(at - position_);
  position_ = at;
}

void TouchArea::pointerUp(int pointer, Vec2 at) {
  if (pointer != holder_) return;
  addTravel(at - position_);
  position_ = at;
  holder_ = kNobody;
  releaseFrame_ = eventFrame();
}

void TouchArea::cancel() {
  if (!held()) return;
  holder_ = kNobody;
  releaseFrame_ = eventFrame();
}

void TouchArea::addTravel(Vec2 delta) {
  // The first movement for a new frame clears the old sum; further events before that frame add to
  // it.
  if (travelFrame_ != eventFrame()) {
    travel_ = Vec2(0.0f);
    travelFrame_ = eventFrame();
  }
  travel_ += delta;
}

float TouchArea::unitsPerPixel() const {
  const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  // With separate anchors sizeDelta is not the full width, so the ratio would be wrong. Otherwise
  // 200 units shown 400 pixels wide give 0.5.
  if (!rt || screenRect.width <= 0.0f || rt->sizeDelta.x <= 0.0f || rt->anchorMin != rt->anchorMax) return 1.0f;
  return rt->sizeDelta.x / screenRect.width;
}

}  // namespace eng
