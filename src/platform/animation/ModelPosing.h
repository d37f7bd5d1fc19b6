// What the two clip players (Animation and Animator) share: finding the models they move (on
// their object and below it, unless a nearer clip player owns them) and posing each from clips
// played at given times and weights.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/render/ModelView.h"

namespace eng {

class Component;
class GameObject;

// One clip as it plays now. Ordinary clips share out the pose by their weights (the rest pose
// fills what they leave); layered ones lie over the result by their own weight.
struct PlayingClip {
  const std::string* name;
  float time = 0.0f;
  float weight = 0.0f;
  bool layered = false;
};

class ModelPosing {
 public:
  // Poses every model the player on `owner` moves (found on the first call that finds any).
  void pose(Component& owner, const std::vector<PlayingClip>& clips);

 private:
  struct Target {
    Ref<Component> renderer;
    ModelView* view = nullptr;
  };
  void find(Component& owner);

  std::vector<Target> targets_;
  bool found_ = false;
  ModelPose pose_, sampled_;  // kept between frames so posing allocates nothing
  std::vector<Mat4> matrices_;
};

}  // namespace eng
