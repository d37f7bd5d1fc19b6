// Placing the prey marks on the radar's face.
#include "hunt/Radar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/RectTransform.h"

// On a timer, Refresh has placesOfPrey turn the prey's world positions into face units, keeps them
// in shown_ and has showMarks place one mark per entry.
void Radar::Start() {
  if (!view) eng::Debug::LogError("Radar on " + gameObject()->name() + ": no view to turn the radar with");
  Refresh();
}

void Radar::Update() {
  // Unscaled time keeps the refresh rate when game time is slowed.
  untilRefresh_ -= eng::Time::unscaledDeltaTime();
  if (untilRefresh_ > 0.0f) return;
  Refresh();
}

void Radar::Refresh() {
  untilRefresh_ = refreshEvery;
  shown_ = placesOfPrey();
  showMarks();
}

// Nearest first; the heading is the view's, flattened onto the ground.
std::vector<eng::Vec2> Radar::placesOfPrey() const {
  eng::GameObject* eye = view.get();
  if (!eye || marks.empty() || range <= 0.0f) return {};
  const eng::Vec3 at = eye->transform().position();
  eng::Vec3 ahead = eye->transform().forward();
  ahead.y = 0.0f;
  // Looking straight up or down leaves no heading to normalise, so world +z is used.
  if (glm::length(ahead) < 1e-4f) ahead = eng::Vec3(0.0f, 0.0f, 1.0f);
  ahead = glm::normalize(ahead);
  // Facing +z this gives +x; with no height in either axis, prey above or below is judged by
  // ground distance alone.
  const eng::Vec3 right(ahead.z, 0.0f, -ahead.x);
  std::vector<eng::Vec2> offsets;
  for (eng::GameObject* prey : engine().FindGameObjectsWithTag("Flesh")) {
    const eng::Vec3 d = prey->transform().position() - at;
    offsets.emplace_back(glm::dot(d, right), glm::dot(d, ahead));
  }
  std::sort(offsets.begin(), offsets.end(), [](eng::Vec2 a, eng::Vec2 b) { return glm::length(a) < glm::length(b); });
  // The sort comes first so that this cut drops the farthest prey.
  if (offsets.size() > marks.size()) offsets.resize(marks.size());
  for (eng::Vec2& o : offsets) {
    const float metres = glm::length(o);
    // At range 80 and halfSize 64, prey 40 m away lands 32 units out; prey 160 m away is halved to
    // 80 m and lands at 64.
    if (metres > range) o *= range / metres;  // beyond the range: on the rim
    o *= halfSize / range;
  }
  return offsets;
}

void Radar::showMarks() {
  for (std::size_t i = 0; i < marks.size(); ++i) {
    eng::GameObject* mark = marks[i].get();
    if (!mark) continue;
    const bool on = i < shown_.size();
    if (mark->activeSelf() != on) mark->SetActive(on);
    if (!on) continue;
    if (auto* rt = mark->GetComponent<eng::RectTransform>()) rt->anchoredPosition = shown_[i];
  }
}
