// How a creature's model moves beyond the clip its behaviour picks: the walk and run clips play
// as fast as the creature covers ground, so its feet keep to the ground; a weapon hit lays the
// hit clip over whatever plays for a moment; once the die clip starts the creature stays down.
// The clip player (eng::Animation) samples the model's clips and bends its skin.
#pragma once

#include <string_view>

#include "platform/animation/Animation.h"
#include "platform/component.h"
#include "platform/kit/HittableCreature.h"
#include "platform/object.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/transform.h"

class CreaturePose : public eng::Component, public eng::kit::HittableCreature {
  ENG_COMPONENT(CreaturePose)
 public:
  eng::Ref<eng::Animation> clips;          // the creature's clip player (idle, walk, run, shoot, hit, die)
  eng::Ref<eng::SkinnedMeshRenderer> skin;  // the model the clips bend
  float walkSpeed = 3.0f;  // metres per second at which the walk clip plays at its own speed
  float runSpeed = 6.0f;   // the same for the run clip

  void Start() override;
  void LateUpdate() override;

  void TakeWeaponHit() override { flinch(); }
  void TakeExplosion() override { flinch(); }

  // Ground speed measured from how the creature moved, metres per second.
  float groundSpeed() const { return speed_; }
  // 0 standing, 1 lying dead: the share of the die clip played.
  float fallen() const { return fall_; }
  // 1 at the moment of a hit, back to 0 a fraction of a second later.
  float flinchLeft() const { return flinch_; }
  // Where the named bone is now in the world; the creature's own place when the model has none.
  eng::Vec3 bonePosition(std::string_view bone) const;

 private:
  void flinch();
  void findClips();
  void measureSpeed(float dt);
  void matchStride();
  void fadeFlinch(float dt);
  void followDeath();

  // The clip states by short name, looked up at start (the clip player keeps them in place).
  eng::AnimationState* walk_ = nullptr;
  eng::AnimationState* run_ = nullptr;
  eng::AnimationState* hit_ = nullptr;
  eng::AnimationState* die_ = nullptr;

  eng::Vec3 lastPosition_{0.0f};
  bool measured_ = false;
  float speed_ = 0.0f;
  float fall_ = 0.0f;
  bool dying_ = false;
  float flinch_ = 0.0f;
};
