// The previews' weapon motion.
#include "content/demos/WeaponSway.h"

#include <cmath>
#include <string_view>

#include "platform/animation/Animation.h"
#include "platform/game_object.h"
#include "platform/interpolation.h"
#include "platform/time.h"

namespace artdemos {

namespace {

struct Pose {
  std::string_view clip;
  eng::Vec3 offset;  // metres
  eng::Vec3 angles;  // pitch, yaw, roll in degrees
  bool swell;        // rises and falls over the clip instead of holding
};

constexpr float kPi = 3.14159265f;

// Rows are matched by clip name and one table serves all the previews: a row whose clip the weapon
// lacks, or is not playing, adds nothing.
const Pose kPoses[] = {
    {"fire2", {0, 0.01f, -0.06f}, {-10, 0, 0}, true},     {"shotSingle", {0, 0.01f, -0.05f}, {-8, 0, 0}, true},
    {"shotBurst", {0, 0.02f, -0.07f}, {-12, 0, 0}, true}, {"runStart", {-0.1f, -0.08f, 0}, {10, -35, 0}, true},
    {"run", {-0.1f, -0.08f, 0}, {10, -35, 0}, false},     {"running", {-0.1f, -0.08f, 0}, {10, -35, 0}, false},
    {"reloadStart", {0, -0.06f, 0}, {15, 0, 35}, true},   {"reloadCycle", {0, -0.06f, 0}, {15, 0, 35}, false},
    {"reload", {0, -0.06f, 0}, {15, 0, 35}, true},        {"draw", {0, -0.2f, 0}, {30, 0, 0}, true},
};
const eng::Vec3 kAimedOffset{-0.25f, 0.08f, -0.1f};
const eng::Vec3 kHolsteredOffset{0.0f, -0.5f, 0.0f};
const eng::Vec3 kHolsteredAngles{45.0f, 0.0f, 0.0f};

}  // namespace

// The placement the scene gave the model is taken once; LateUpdate writes rest plus sway afresh,
// so nothing drifts.
void WeaponSway::Start() {
  restPosition_ = transform().localPosition();
  restAngles_ = transform().localEulerAngles();
}

void WeaponSway::LateUpdate() {
  auto* clips = gameObject()->GetComponent<eng::Animation>();
  if (!clips) return;
  // These clips run once and end, so the flags hold the stance afterwards. Should both of a pair
  // play at once, the later test wins: aimOUT over aimIN, draw over holster.
  if (clips->IsPlaying("aimIN")) aimed_ = true;
  if (clips->IsPlaying("aimOUT")) aimed_ = false;
  if (clips->IsPlaying("holster")) holstered_ = true;
  if (clips->IsPlaying("draw")) holstered_ = false;

  eng::Vec3 offset = aimed_ ? kAimedOffset : eng::Vec3(0.0f);
  eng::Vec3 angles{0.0f};
  if (holstered_) {
    offset += kHolsteredOffset;
    angles += kHolsteredAngles;
  }
  for (const Pose& pose : kPoses) {
    eng::AnimationState* s = clips->state(pose.clip);
    if (!s || !s->enabled) continue;
    const float through = s->length > 0.0f ? s->time / s->length : 0.0f;
    // A swelling pose follows half a sine wave, zero at both ends: shotSingle lasts 0.15 s, so at
    // 0.075 s and weight 1 it adds its full 5 cm and 8 degrees.
    const float amount = s->weight * (pose.swell ? std::sin(kPi * through) : 1.0f);
    offset += pose.offset * amount;
    angles += pose.angles * amount;
  }
  // The share of the remaining gap closed this frame: at 60 frames a second and a follow of 12, a
  // fifth.
  const float t = eng::Time::deltaTime() * follow;
  offset_ = eng::lerp(offset_, offset, t);
  angles_ = eng::lerp(angles_, angles, t);
  transform().setLocalPosition(restPosition_ + offset_);
  transform().setLocalEulerAngles(restAngles_ + angles_);
}

}  // namespace artdemos
