// Steps for a walker: a footstep sounds each stride of ground covered across the level. A jump to
// another place (a respawn) or standing still makes no step.
#pragma once

#include "platform/component.h"
#include "platform/transform.h"

namespace eng {

class Footsteps : public Component {
  ENG_COMPONENT(Footsteps)
 public:
  float stride = 1.8f;         // metres between two steps
  float slowest = 0.5f;        // metres per second: slower is standing still
  float fastest = 20.0f;       // metres per second: faster is a jump to another place
  float volume = 0.8f;

  void Start() override;
  void Update() override;

  int steps() const { return steps_; }

 private:
  float groundCovered(const Vec3& now) const;

  Vec3 last_{0.0f};
  float walked_ = 0.0f;  // since the last step
  int steps_ = 0;
};

}  // namespace eng
