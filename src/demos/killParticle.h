// An impact effect that removes itself after its lifespan in fixed time.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class GameObject;
}

class killParticle : public eng::Component {
  ENG_COMPONENT(killParticle)

 public:
  eng::Ref<eng::GameObject> pe;  // the old particle emitter; kept with the art, not used
  float lifespan = 0.0f;          // seconds
  float startTime = 0.0f;

  void Start() override;
  void Update() override;
};
