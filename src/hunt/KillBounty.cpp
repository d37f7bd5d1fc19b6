// Showing the coins of a kill.
#include "hunt/KillBounty.h"

#include <algorithm>
#include <string>

#include "platform/game_object.h"
#include "platform/kit/CombatEvents.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/RectTransform.h"

// Bounty events feed a sum and restart a countdown that place turns into text, height and opacity,
// measured from the resting position Start records.
void KillBounty::Start() {
  if (!label) {
    eng::Debug::LogError("KillBounty on " + gameObject()->name() + ": no label to show the coins in");
  } else if (auto* rt = label->gameObject()->GetComponent<eng::RectTransform>()) {
    restAt_ = rt->anchoredPosition;
  }
  eng::kit::CombatEvents::onBounty(this, [this](const eng::kit::BountyPaid& paid) { notePaid(paid); });
  place();
}

void KillBounty::notePaid(const eng::kit::BountyPaid& paid) {
  if (paid.coins <= 0) return;
  // A kill paying 40 followed by one paying 25 shows +65 while the first is still up, and +25 once
  // it has gone.
  coins_ = showing() ? coins_ + paid.coins : paid.coins;
  left_ = showTime;
}

void KillBounty::Update() {
  left_ = std::max(0.0f, left_ - eng::Time::deltaTime());
  if (!showing()) coins_ = 0;
  place();
}

std::string KillBounty::shownText() const { return showing() ? "+" + std::to_string(coins_) : ""; }

void KillBounty::place() const {
  eng::Text* text = label.get();
  if (!text) return;
  text->text = shownText();
  const float gone = showTime > 0.0f ? 1.0f - left_ / showTime : 1.0f;
  // With showTime 1.2 the text is opaque until 0.4 s are left; at 0.2 s its alpha is 0.5.
  text->color.w = std::clamp(3.0f * (1.0f - gone), 0.0f, 1.0f);
  if (auto* rt = text->gameObject()->GetComponent<eng::RectTransform>())
    rt->anchoredPosition = restAt_ + eng::Vec2(0.0f, rise * gone);
}
