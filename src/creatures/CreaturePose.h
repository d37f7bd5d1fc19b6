// The pose of a creature built of parts, made each frame from the clips its behaviour plays: the
// legs swing wider the faster it goes, the body and head bob with the stride, the tail sways, the
// jaw snaps while it bites, the whole model falls on its side when it dies, and it kicks back for
// a moment when a weapon hits it.
#pragma once

#include <vector>

#include "platform/animation/Animation.h"
#include "platform/component.h"
#include "platform/kit/HittableCreature.h"
#include "platform/object.h"
#include "platform/transform.h"

class CreaturePose : public eng::Component, public eng::kit::HittableCreature {
  ENG_COMPONENT(CreaturePose)
 public:
  // What a part does in the pose.
  enum class Role { Torso, Neck, Head, Jaw, Tail, TailTip, Leg, Arm, Rigid };

  struct Part {
    eng::Ref<eng::GameObject> object;  // a child of `model`
    Role role = Role::Rigid;
    int parent = -1;                   // the part it hangs from (listed earlier); -1: the model
    eng::Vec3 joint{0.0f};             // where it hangs, in its parent's joint frame
    eng::Quat bend{1.0f, 0.0f, 0.0f, 0.0f};       // the joint's turn at rest
    eng::Vec3 centre{0.0f};            // from the joint to the middle of the shape, in the joint frame
    eng::Quat shapeTurn{1.0f, 0.0f, 0.0f, 0.0f};  // the shape's own turn in the joint frame
    float gait = 0.0f;                 // legs and arms: the share of a stride by which it lags
  };

  eng::Ref<eng::Animation> clips;   // the creature's clip player (idle, walk, run, shoot, die)
  eng::Ref<eng::GameObject> model;  // the parts' common parent: falls over on death, kicks on a hit
  std::vector<Part> parts;
  float strideLength = 2.0f;  // metres covered by one full stride
  float runSpeed = 6.0f;      // metres per second at which the legs swing their widest
  float lieHeight = 0.4f;     // metres from the ground to the middle of the body lying on its side

  void Start() override;
  void LateUpdate() override;

  void TakeWeaponHit() override { flinch(); }
  void TakeExplosion() override { flinch(); }

  // Ground speed measured from how the creature moved, metres per second.
  float groundSpeed() const { return speed_; }
  // 0 standing, 1 lying on its side.
  float fallen() const { return fall_; }
  // 1 at the moment of a hit, back to 0 a fraction of a second later.
  float flinchLeft() const { return flinch_; }

 private:
  struct ClipWeights {
    float idle = 0.0f, walk = 0.0f, run = 0.0f, bite = 0.0f, die = 0.0f;
    float biteTime = 0.0f;  // share of the bite clip played
  };
  struct Joint {
    eng::Vec3 position{0.0f};
    eng::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  void flinch();
  void findClips();
  ClipWeights readClips() const;
  void measureSpeed(float dt);
  void advance(float dt, const ClipWeights& w);
  eng::Quat motionOf(const Part& part, const ClipWeights& w) const;
  eng::Vec3 liftOf(const Part& part, const ClipWeights& w) const;
  void poseParts(const ClipWeights& w);
  void poseModel();

  // The clip states by short name, looked up at start (the clip player keeps them in place).
  eng::AnimationState* idle_ = nullptr;
  eng::AnimationState* walk_ = nullptr;
  eng::AnimationState* run_ = nullptr;
  eng::AnimationState* bite_ = nullptr;
  eng::AnimationState* die_ = nullptr;

  std::vector<Joint> joints_;
  eng::Vec3 lastPosition_{0.0f};
  bool measured_ = false;
  float speed_ = 0.0f;
  float phase_ = 0.0f;  // share of the current stride
  float clock_ = 0.0f;  // seconds of pose, for breathing and looking about
  float fall_ = 0.0f;
  bool dying_ = false;
  float flinch_ = 0.0f;
  bool warnedParent_ = false;
};
