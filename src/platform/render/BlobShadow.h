// A soft dark disc on the ground under an object (a creature), drawn when the graphics preset uses
// blob shadows instead of the sun's shadow map. The object's origin is taken to stand on the ground.
#pragma once

#include "platform/component.h"

namespace eng {

class BlobShadow : public Component {
  ENG_COMPONENT(BlobShadow)

 public:
  float radius = 1.0f;    // metres, where the disc has faded out
  float darkness = 0.55f;  // 0..1, how dark its middle is
};

}  // namespace eng
