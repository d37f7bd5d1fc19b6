// Injected input and its frame boundaries.
#include "platform/input.h"

namespace eng {

float InputState::axis(std::string_view name) const {
  auto it = axes_.find(std::string(name));
  return it == axes_.end() ? 0.0f : it->second;
}

void InputState::pressKey(std::string_view name) {
  std::string k(name);
  if (held_.insert(k).second) down_.insert(k);
}

void InputState::releaseKey(std::string_view name) {
  std::string k(name);
  if (held_.erase(k)) up_.insert(k);
  tapped_.erase(k);
}

void InputState::tapKey(std::string_view name) {
  pressKey(name);
  tapped_.insert(std::string(name));
}

void InputState::clearAll() {
  held_.clear();
  down_.clear();
  up_.clear();
  tapped_.clear();
  axes_.clear();
  typed_.clear();
}

void InputState::endFrame() {
  down_.clear();
  up_.clear();
  typed_.clear();
  for (auto& k : tapped_)
    if (held_.erase(k)) up_.insert(k);
  tapped_.clear();
}

}  // namespace eng
