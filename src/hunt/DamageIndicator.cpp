// Flashing the edges and pointing at the attacker.
#include "hunt/DamageIndicator.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/kit/CombatEvents.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
// Two sources raise the same flash: a hurt event, which brings the position of the blow, and a
// fall in hit points noticed by polling. Each frame polls first, then fades, then repaints the
// edges and the arrow from what is left. The blow is kept as a world position and its angle is
// worked out anew at each repaint, so both follow the view as it turns.
constexpr float kDegrees = 57.2957795f;
// The screen direction each edge faces, x right and y up.
constexpr std::array<eng::Vec2, 4> kEdgeFacing{eng::Vec2(0, 1), eng::Vec2(0, -1), eng::Vec2(-1, 0), eng::Vec2(1, 0)};
}  // namespace

void DamageIndicator::Start() {
  if (!view) eng::Debug::LogError("DamageIndicator on " + gameObject()->name() + ": no view to take directions from");
  if (!player) eng::Debug::LogError("DamageIndicator on " + gameObject()->name() + ": no FPSPlayer to watch");
  eng::kit::CombatEvents::onPlayerHurt(this, [this](const eng::kit::PlayerHurt& hurt) { noteHurt(hurt); });
  paintEdges();
  placeArrow();
}

void DamageIndicator::noteHurt(const eng::kit::PlayerHurt& hurt) {
  from_ = hurt.from;
  fromKnown_ = true;
  hurtAnnounced_ = true;
  flash_ = 1.0f;
  arrowLeft_ = arrowTime;
}

void DamageIndicator::Update() {
  watchHitPoints();
  fade(eng::Time::deltaTime());
  paintEdges();
  placeArrow();
}

// A drop nobody announced (a fall, an explosion) still flashes, without turning the arrow.
void DamageIndicator::watchHitPoints() {
  eng::kit::FPSPlayer* watched = player.get();
  if (!watched) return;
  const float now = watched->hitPoints;
  // The first look only records a value, since there is nothing yet to compare with. An announced
  // drop is skipped here, or it would wipe the direction noteHurt has just stored.
  if (haveHitPoints_ && now < lastHitPoints_ && !hurtAnnounced_) {
    flash_ = 1.0f;
    fromKnown_ = false;
  }
  lastHitPoints_ = now;
  haveHitPoints_ = true;
  hurtAnnounced_ = false;
}

void DamageIndicator::fade(float dt) {
  // With a flashTime of 0.8, a frame of 0.08 s takes off 0.1. A flashTime of zero or less ends the
  // flash at once instead of dividing by it.
  flash_ = flashTime > 0.0f ? std::max(0.0f, flash_ - dt / flashTime) : 0.0f;
  arrowLeft_ = std::max(0.0f, arrowLeft_ - dt);
}

float DamageIndicator::arrowAngle() const {
  eng::GameObject* eye = view.get();
  if (!eye || !fromKnown_) return 0.0f;
  // The inverse rotation turns the offset into the view's own axes, x right and z ahead: a local
  // (3, 0, 3) gives 45 degrees.
  const eng::Vec3 local = glm::inverse(eye->transform().rotation()) * (from_ - eye->transform().position());
  // A blow from straight above or below has no bearing and counts as ahead.
  if (std::abs(local.x) < 1e-4f && std::abs(local.z) < 1e-4f) return 0.0f;
  return std::atan2(local.x, local.z) * kDegrees;
}

float DamageIndicator::edgeStrength(Edge edge) const {
  if (flash_ <= 0.0f) return 0.0f;
  if (!fromKnown_) return flash_;
  const float a = arrowAngle() / kDegrees;
  const eng::Vec2 towards(std::sin(a), std::cos(a));
  const float facing = std::max(0.0f, glm::dot(towards, kEdgeFacing[static_cast<std::size_t>(edge)]));
  // A blow from 90 degrees gives the right edge the full flash and the other three 0.35 of it.
  return flash_ * (0.35f + 0.65f * facing);
}

void DamageIndicator::paintEdges() const {
  for (std::size_t i = 0; i < edges.size(); ++i)
    if (eng::Image* image = edges[i].get()) image->color.w = 0.6f * edgeStrength(static_cast<Edge>(i));
}

// The pieces run from the ring outwards, each smaller than the one before: a wedge whose point
// lies towards the attacker.
void DamageIndicator::placeArrow() const {
  eng::GameObject* shown = arrow.get();
  if (!shown) return;
  const bool on = arrowShowing() && fromKnown_;
  if (shown->activeSelf() != on) shown->SetActive(on);
  if (!on) return;
  const float a = arrowAngle() / kDegrees;
  const eng::Vec2 towards(std::sin(a), std::cos(a));
  // Full strength until the last 40% of arrowTime: with 1.6 s the fade starts at 0.64 s left, and
  // 0.32 s left gives 0.5.
  const float strength = std::clamp(arrowLeft_ / std::max(arrowTime * 0.4f, 1e-3f), 0.0f, 1.0f);
  float along = ringRadius;
  for (eng::GameObject* piece : shown->children()) {
    auto* rt = piece->GetComponent<eng::RectTransform>();
    if (!rt) continue;
    rt->anchoredPosition = towards * (along + rt->sizeDelta.x * 0.5f);
    along += rt->sizeDelta.x * 0.8f;
    if (auto* image = piece->GetComponent<eng::Image>()) image->color.w = strength;
  }
}
