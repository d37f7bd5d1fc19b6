// Pulsing the low-health edges.
#include "hunt/LowHealthWarning.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/Image.h"

// Each Update compares the watched player's hit points with the threshold, shows or hides the
// warning, and turns the shortfall into the glows' alpha.
void LowHealthWarning::Start() {
  if (!player) eng::Debug::LogError("LowHealthWarning on " + gameObject()->name() + ": no FPSPlayer to watch");
  if (warning) warning->SetActive(false);
}

// The pulse runs on unscaled time, so it keeps beating over a paused hunt's last moments too.
void LowHealthWarning::Update() {
  eng::kit::FPSPlayer* watched = player.get();
  const float hitPoints = watched ? watched->hitPoints : 100.0f;
  // With no player to watch the warning stays off.
  on_ = watched && hitPoints < threshold;
  if (eng::GameObject* shown = warning.get(); shown && shown->activeSelf() != on_) shown->SetActive(on_);
  if (!on_) {
    pulse_ = 0.0f;
    return;
  }
  // At 15 hit points against a threshold of 30, danger is 0.5, which gives 1.85 beats a second and
  // an alpha between about 0.04 and 0.43.
  const float danger = std::clamp(1.0f - hitPoints / std::max(threshold, 1.0f), 0.0f, 1.0f);
  // The phase is accumulated, so a change of rate does not make the pulse jump.
  phase_ = std::fmod(phase_ + eng::Time::unscaledDeltaTime() * (1.2f + 1.3f * danger) * 6.2831853f, 6.2831853f);
  pulse_ = (0.25f + 0.35f * danger) * (0.55f + 0.45f * std::sin(phase_));
  for (const eng::Ref<eng::Image>& glow : glows)
    if (eng::Image* image = glow.get()) image->color.w = pulse_;
}
