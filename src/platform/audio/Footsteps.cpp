// Ground covered each frame, in the horizontal plane, adds up to the next step.
#include "platform/audio/Footsteps.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/EffectBank.h"
#include "platform/time.h"

namespace eng {

void Footsteps::Start() { last_ = transform().position(); }

void Footsteps::Update() {
  const Vec3 now = transform().position();
  const float covered = groundCovered(now);
  last_ = now;
  if (covered <= 0.0f) return;
  walked_ += covered;
  if (walked_ < stride) return;
  walked_ = std::fmod(walked_, std::max(stride, 0.1f));
  ++steps_;
  AudioSource::PlayOn(*gameObject(), EffectBank::clip(effects::footstep), volume);
}

// Zero while standing, creeping or jumping to another place.
float Footsteps::groundCovered(const Vec3& now) const {
  const float dt = Time::deltaTime();
  if (dt <= 0.0f) return 0.0f;
  const float distance = std::hypot(now.x - last_.x, now.z - last_.z);
  const float speed = distance / dt;
  if (!std::isfinite(speed) || speed < slowest || speed > fastest) return 0.0f;
  return distance;
}

}  // namespace eng
