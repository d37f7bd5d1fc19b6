// A blast of a grenade or an explosive barrel: everything inside the radius is hurt, pushed and,
// if it is a creature, told it was in an explosion.
#pragma once

#include "platform/component.h"

namespace eng::kit {

class Explosion : public Component {
  ENG_COMPONENT(Explosion)
  ENG_OPERATIONS
 public:
  float radius = 6.0f;     // metres
  float damage = 200.0f;   // at the centre, falling to 0 at the edge
  float force = 500.0f;    // impulse at the centre
  // Seconds from start to the blast; a negative fuse waits for Explode (a barrel).
  float fuse = 0.0f;
  // A barrel: waits until a shot or another blast sets it off.
  bool explodeOnHit = false;

  void Start() override;

  void Explode();
  bool exploded() const { return exploded_; }

 private:
  void hurt(GameObject* object, float share);

  bool exploded_ = false;
};

}  // namespace eng::kit
