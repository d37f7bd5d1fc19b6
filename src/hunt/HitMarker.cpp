// Showing and fading the hit mark.
#include "hunt/HitMarker.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/kit/CombatEvents.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/Image.h"

// Combat events set a countdown that Update runs down and fade draws: showTime for a hit on a
// target, twice that for a paid kill.
void HitMarker::Start() {
  if (!marker) eng::Debug::LogError("HitMarker on " + gameObject()->name() + ": no marker widgets to show");
  eng::kit::CombatEvents::onHit(this, [this](const eng::kit::WeaponHit& hit) { noteHit(hit); });
  eng::kit::CombatEvents::onBounty(this, [this](const eng::kit::BountyPaid& paid) { noteKill(paid); });
  if (marker) marker->SetActive(false);
}

void HitMarker::noteHit(const eng::kit::WeaponHit& hit) {
  if (!hit.target) return;
  ++hits_;
  // A hit during a kill mark must not cut its longer time back to showTime.
  if (!showingKill()) left_ = showTime;
}

void HitMarker::noteKill(const eng::kit::BountyPaid& paid) {
  if (paid.coins <= 0) return;
  kill_ = true;
  left_ = showTime * 2.0f;
}

void HitMarker::Update() {
  left_ = std::max(0.0f, left_ - eng::Time::deltaTime());
  // Without this reset the next plain hit would show in the kill colour.
  if (!showing()) kill_ = false;
  fade();
}

// Full strength for the first half, then fading out.
void HitMarker::fade() const {
  eng::GameObject* shown = marker.get();
  if (!shown) return;
  if (shown->activeSelf() != showing()) shown->SetActive(showing());
  if (!showing()) return;
  // With showTime 0.25 the mark is at full strength until 0.125 s are left, then at 0.4 with 0.05
  // s left; a kill starts from 0.5 s.
  const float strength = showTime > 0.0f ? std::min(1.0f, 2.0f * left_ / showTime) : 1.0f;
  eng::Vec4 colour = kill_ ? killColour : hitColour;
  colour.w *= strength;
  for (eng::GameObject* part : shown->children())
    if (auto* image = part->GetComponent<eng::Image>()) image->color = colour;
}
