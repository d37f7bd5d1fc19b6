// Stride, flinch and death on top of the creature's clips.
#include "creatures/CreaturePose.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "creatures/CreatureSupport.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

namespace {

constexpr float kFlinchTime = 0.35f;  // seconds a hit's kick lasts
constexpr float kFlinchIn = 0.05f;    // seconds the hit clip takes to come in
constexpr float kSlowest = 0.4f;      // the walk clip never plays slower than this share
constexpr float kFastest = 2.0f;

}  // namespace

void CreaturePose::Start() {
  if (!skin || !skin->model()) eng::Debug::LogError("CreaturePose on " + gameObject()->name() + ": no model to pose");
  if (!clips) eng::Debug::LogError("CreaturePose on " + gameObject()->name() + ": no clip player, the creature keeps still");
  findClips();
  lastPosition_ = transform().position();
  measured_ = true;
}

void CreaturePose::LateUpdate() {
  const float dt = eng::Time::deltaTime();
  if (!(dt > 0.0f)) return;  // paused: nothing moves
  measureSpeed(dt);
  matchStride();
  fadeFlinch(dt);
  followDeath();
}

void CreaturePose::flinch() {
  if (dying_) return;
  flinch_ = 1.0f;
  if (clips && hit_) clips->Blend(hit_->name, 1.0f, kFlinchIn);
}

// A later clip with the same short name wins, as it does for the dinosaur's own name map.
void CreaturePose::findClips() {
  if (!clips) return;
  for (const std::string& name : clips->clipNames()) {
    const std::string shortName = creatures::shortClipName(name);
    eng::AnimationState* s = clips->state(name);
    if (shortName == "walk") walk_ = s;
    else if (shortName == "run") run_ = s;
    else if (shortName == "hit") hit_ = s;
    else if (shortName == "die") die_ = s;
  }
}

// Measured over the ground, smoothed over a few frames, so a path's corners do not jerk the legs.
void CreaturePose::measureSpeed(float dt) {
  const eng::Vec3 at = transform().position();
  if (!measured_) lastPosition_ = at;
  measured_ = true;
  const eng::Vec3 moved = at - lastPosition_;
  lastPosition_ = at;
  const float raw = std::sqrt(moved.x * moved.x + moved.z * moved.z) / dt;
  speed_ += (std::min(raw, runSpeed * 2.0f) - speed_) * std::min(1.0f, dt * 10.0f);
}

// The stride clips play at the pace the creature goes; standing still they keep a slow step.
void CreaturePose::matchStride() {
  if (walk_ && walkSpeed > 0.0f) walk_->speed = std::clamp(speed_ / walkSpeed, kSlowest, kFastest);
  if (run_ && runSpeed > 0.0f) run_->speed = std::clamp(speed_ / runSpeed, kSlowest, kFastest);
}

// The hit clip comes in at once and goes again over the rest of the kick.
void CreaturePose::fadeFlinch(float dt) {
  if (flinch_ <= 0.0f) return;
  flinch_ = std::max(0.0f, flinch_ - dt / kFlinchTime);
  if (flinch_ < 0.6f && clips && hit_ && hit_->enabled && hit_->target > 0.0f)
    clips->Blend(hit_->name, 0.0f, kFlinchTime * 0.6f);
}

// The die clip holds its last pose; the fall is the share of it played, and once begun it only
// goes on, whatever else the behaviour plays.
void CreaturePose::followDeath() {
  if (!die_) return;
  if (die_->enabled && die_->weight > 0.0f) dying_ = true;
  if (!dying_) return;
  flinch_ = 0.0f;
  const float share = die_->length > 0.0f ? std::clamp(die_->time / die_->length, 0.0f, 1.0f) : 1.0f;
  fall_ = std::max(fall_, die_->enabled ? share : 1.0f);
}

eng::Vec3 CreaturePose::bonePosition(std::string_view bone) const {
  if (!skin || !skin->model()) return transform().position();
  const int node = skin->model()->findNode(bone);
  if (node < 0) return transform().position();
  return eng::Vec3(skin->transform().localToWorld() * skin->view.nodeMatrix(node)[3]);
}
