// Below a threshold of hit points the screen's edges pulse red, faster and stronger the lower the
// hit points go; at or above it nothing shows.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng
namespace eng::kit {
class FPSPlayer;
}

class LowHealthWarning : public eng::Component {
  ENG_COMPONENT(LowHealthWarning)
 public:
  eng::Ref<eng::kit::FPSPlayer> player;
  eng::Ref<eng::GameObject> warning;          // shown while the warning is on
  std::vector<eng::Ref<eng::Image>> glows;    // pulsed pictures under it
  float threshold = 30.0f;                    // hit points

  void Start() override;
  void Update() override;

  bool warningOn() const { return on_; }
  float pulse() const { return pulse_; }

 private:
  bool on_ = false;
  float pulse_ = 0.0f;
  float phase_ = 0.0f;
};
