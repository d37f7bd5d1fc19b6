// Making a creature's pose from its clips, its speed, its hits and its death.
#include "creatures/CreaturePose.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "creatures/CreatureSupport.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kMaxLegSwing = 0.7f;   // radians either way at full run
constexpr float kFallTime = 0.8f;      // seconds from standing to lying
constexpr float kFlinchTime = 0.35f;   // seconds a hit's kick lasts
constexpr float kFlinchTilt = 0.3f;    // radians the body rears back at the hit
constexpr float kJawOpen = 0.7f;       // radians at the widest bite

eng::Quat aboutX(float radians) { return glm::angleAxis(radians, eng::Vec3(1.0f, 0.0f, 0.0f)); }
eng::Quat aboutY(float radians) { return glm::angleAxis(radians, eng::Vec3(0.0f, 1.0f, 0.0f)); }
eng::Quat aboutZ(float radians) { return glm::angleAxis(radians, eng::Vec3(0.0f, 0.0f, 1.0f)); }

// How far the jaw is open through one bite: wide in the first third, snapped shut by the half.
float jawCurve(float share) {
  if (share < 0.3f) return share / 0.3f;
  if (share < 0.4f) return 1.0f;
  if (share < 0.5f) return (0.5f - share) / 0.1f;
  return 0.0f;
}

float easeOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

}  // namespace

void CreaturePose::Start() {
  if (!model) eng::Debug::LogError("CreaturePose on " + gameObject()->name() + ": no model to pose");
  if (!clips) eng::Debug::LogError("CreaturePose on " + gameObject()->name() + ": no clip player, the creature keeps still");
  findClips();
  joints_.assign(parts.size(), Joint{});
  lastPosition_ = transform().position();
  measured_ = true;
  // Standing from the first frame, even one that passes no time.
  poseParts(readClips());
  poseModel();
}

void CreaturePose::LateUpdate() {
  const float dt = eng::Time::deltaTime();
  if (!(dt > 0.0f)) return;  // paused: nothing moves
  const ClipWeights w = readClips();
  measureSpeed(dt);
  advance(dt, w);
  poseParts(w);
  poseModel();
}

void CreaturePose::flinch() {
  if (!dying_) flinch_ = 1.0f;
}

// A later clip with the same short name wins, as it does for the dinosaur's own name map.
void CreaturePose::findClips() {
  if (!clips) return;
  for (const std::string& name : clips->clipNames()) {
    const std::string shortName = creatures::shortClipName(name);
    eng::AnimationState* s = clips->state(name);
    if (shortName == "idle") idle_ = s;
    else if (shortName == "walk") walk_ = s;
    else if (shortName == "run") run_ = s;
    else if (shortName == "shoot") bite_ = s;
    else if (shortName == "die") die_ = s;
  }
}

CreaturePose::ClipWeights CreaturePose::readClips() const {
  ClipWeights w;
  if (!clips) return w;
  auto weight = [](const eng::AnimationState* s) { return s && s->enabled ? std::clamp(s->weight, 0.0f, 1.0f) : 0.0f; };
  w.idle = weight(idle_);
  w.walk = weight(walk_);
  w.run = weight(run_);
  w.bite = weight(bite_);
  w.die = weight(die_);
  if (bite_ && bite_->enabled && bite_->length > 0.0f) w.biteTime = std::clamp(bite_->time / bite_->length, 0.0f, 1.0f);
  return w;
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

// The die clip restarts while the creature lies dead, so the fall keeps its own time: once begun
// it only goes on.
void CreaturePose::advance(float dt, const ClipWeights& w) {
  clock_ += dt;
  if (strideLength > 0.0f) phase_ = std::fmod(phase_ + speed_ * dt / strideLength, 1.0f);
  if (w.die > 0.0f) dying_ = true;
  if (dying_) {
    fall_ = std::min(1.0f, fall_ + dt / kFallTime);
    flinch_ = 0.0f;
  }
  flinch_ = std::max(0.0f, flinch_ - dt / kFlinchTime);
}

eng::Quat CreaturePose::motionOf(const Part& part, const ClipWeights& w) const {
  const float stride = std::clamp(speed_ / std::max(runSpeed, 0.1f), 0.0f, 1.0f) * (1.0f - fall_);
  const float swing = kMaxLegSwing * stride * std::sin(kTau * (phase_ + part.gait));
  const float idle = w.idle * (1.0f - fall_);
  switch (part.role) {
    case Role::Torso:
      // Leans into a run, rears back at a hit.
      return aboutX(0.12f * w.run * stride - kFlinchTilt * flinch_);
    case Role::Neck:
      return aboutX(0.05f * stride * std::sin(2.0f * kTau * phase_) + 0.5f * fall_ - 0.3f * flinch_);
    case Role::Head: {
      const float bob = 0.12f * stride * std::sin(2.0f * kTau * phase_ + 0.6f);
      const float look = 0.3f * idle * std::sin(0.6f * clock_ + static_cast<float>(gameObject()->instanceId() % 7));
      const float lunge = 0.2f * w.bite * jawCurve(w.biteTime);
      return aboutY(look) * aboutX(bob + lunge + 0.3f * fall_ - 0.3f * flinch_);
    }
    case Role::Jaw:
      return aboutX(kJawOpen * std::max(w.bite * jawCurve(w.biteTime), 0.35f * fall_));
    case Role::Tail:
      return aboutY(0.25f * stride * std::sin(kTau * phase_) + 0.08f * idle * std::sin(1.3f * clock_));
    case Role::TailTip:
      // In the tail's own frame, whose z points up out of the tail's back.
      return aboutZ(0.35f * stride * std::sin(kTau * phase_ - 0.8f) + 0.12f * idle * std::sin(1.3f * clock_ - 0.8f));
    case Role::Leg:
      return aboutX(swing);
    case Role::Arm:
      return aboutX(0.4f * swing + 0.15f * std::sin(0.9f * clock_) * idle);
    case Role::Rigid:
      break;
  }
  return eng::Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// The body rises twice a stride and breathes while it stands.
eng::Vec3 CreaturePose::liftOf(const Part& part, const ClipWeights& w) const {
  if (part.role != Role::Torso) return eng::Vec3(0.0f);
  const float stride = std::clamp(speed_ / std::max(runSpeed, 0.1f), 0.0f, 1.0f) * (1.0f - fall_);
  const float bob = 0.06f * stride * std::abs(std::sin(kTau * phase_));
  const float breath = 0.015f * w.idle * std::sin(2.0f * clock_);
  return eng::Vec3(0.0f, bob + breath, 0.0f);
}

void CreaturePose::poseParts(const ClipWeights& w) {
  if (joints_.size() != parts.size()) joints_.assign(parts.size(), Joint{});
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Part& part = parts[i];
    Joint parent;
    if (part.parent >= 0 && static_cast<std::size_t>(part.parent) < i) {
      parent = joints_[static_cast<std::size_t>(part.parent)];
    } else if (part.parent >= 0 && !warnedParent_) {
      warnedParent_ = true;
      eng::Debug::LogError("CreaturePose on " + gameObject()->name() + ": part " + std::to_string(i) +
                           " hangs from a part not listed before it; it hangs from the model");
    }
    Joint& joint = joints_[i];
    joint.position = parent.position + parent.rotation * (part.joint + liftOf(part, w));
    // The tail sways about the body's upright before it bends down and back; every other part
    // moves about its own bent joint.
    const eng::Quat motion = motionOf(part, w);
    joint.rotation = part.role == Role::Tail ? parent.rotation * motion * part.bend : parent.rotation * part.bend * motion;
    if (!part.object) continue;
    eng::Transform& t = part.object->transform();
    t.setLocalPosition(joint.position + joint.rotation * part.centre);
    t.setLocalRotation(joint.rotation * part.shapeTurn);
  }
}

// Dying, the model rolls onto its left side, coming to rest with its body at `lieHeight`.
void CreaturePose::poseModel() {
  if (!model || model.get() == gameObject()) return;
  const float roll = 1.5707963f * easeOut(fall_);
  eng::Transform& t = model->transform();
  t.setLocalRotation(aboutZ(roll));
  t.setLocalPosition(eng::Vec3(0.0f, lieHeight * std::sin(roll), 0.0f));
}
