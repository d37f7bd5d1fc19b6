// Injected input and its frame boundaries.
#include "platform/input.h"

namespace eng {

// Keeps input as state that injection calls change and queries read until endFrame closes the
// frame. Keys live in held_, while down_ and up_ record the changes since the last endFrame; mouse
// buttons share these sets under their "mouse N" names. Touches move through their phases in one
// vector, where an ended touch stays until endFrame removes it.
float InputState::axis(std::string_view name) const {
  auto it = axes_.find(std::string(name));
  return it == axes_.end() ? 0.0f : it->second;
}

void InputState::pressKey(std::string_view name) {
  std::string k(name);
  // Pressing a key that is already held adds nothing to down_, so a repeated press does not read
  // as a new one.
  if (held_.insert(k).second) down_.insert(k);
}

void InputState::releaseKey(std::string_view name) {
  std::string k(name);
  if (held_.erase(k)) up_.insert(k);
  // A release also cancels a pending tap, so a fresh press later in the same frame is not undone
  // by endFrame.
  tapped_.erase(k);
}

void InputState::tapKey(std::string_view name) {
  pressKey(name);
  tapped_.insert(std::string(name));
}

const Touch* InputState::touch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// Skips ended touches, so an id reused within one frame gets a new entry.
Touch* InputState::findTouch(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId && !t.ended()) return &t;
  return nullptr;
}

void InputState::beginTouch(int fingerId, Vec2 position) {
  touchSeen_ = true;
  if (findTouch(fingerId)) {
    moveTouch(fingerId, position);
    return;
  }
  Touch t;
  t.fingerId = fingerId;
  t.position = t.startPosition = position;
  touches_.push_back(t);
}

void InputState::moveTouch(int fingerId, Vec2 position) {
  Touch* t = findTouch(fingerId);
  if (!t) return;
  t->deltaPosition += position - t->position;
  t->position = position;
  // A finger that moves in its first frame keeps Began; the travel shows only in the position and
  // delta.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void InputState::endTouch(int fingerId, Vec2 position, bool canceled) {
  Touch* t = findTouch(fingerId);
  if (!t) return;
  t->deltaPosition += position - t->position;
  t->position = position;
  t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void InputState::tapTouch(int fingerId, Vec2 position) {
  beginTouch(fingerId, position);
  endTouch(fingerId, position);
}

void InputState::clearAll() {
  held_.clear();
  down_.clear();
  up_.clear();
  tapped_.clear();
  axes_.clear();
  typed_.clear();
  touches_.clear();
}

void InputState::endFrame() {
  down_.clear();
  up_.clear();
  typed_.clear();
  // Runs after up_ was cleared, so a tap's release reads as up in the next frame.
  for (auto& k : tapped_)
    if (held_.erase(k)) up_.insert(k);
  tapped_.clear();
  // Ended touches must go before the loop below, which would turn them back into Stationary ones.
  std::erase_if(touches_, [](const Touch& t) { return t.ended(); });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0.0f);
    t.beganThisFrame = false;
  }
}

}  // namespace eng
