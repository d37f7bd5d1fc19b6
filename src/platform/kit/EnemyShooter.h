// A kit-driven enemy (a poacher): shoots at the player when in range and in sight, every few
// seconds, for as long as its damage receiver lives.
#pragma once

#include "platform/component.h"
#include "platform/layers.h"
#include "platform/object.h"

namespace eng {
class GameObject;
}

namespace eng::kit {

class EnemyShooter : public Component {
  ENG_COMPONENT(EnemyShooter)
 public:
  float range = 30.0f;         // metres
  float shotInterval = 1.5f;   // seconds between shots
  float damage = 5.0f;         // hit points per hit
  LayerMask sightMask = kDefaultRaycastLayers;
  Ref<GameObject> target;      // the player, found by tag when not set

  void Start() override;
  void Update() override;

  int shotsFired() const { return shots_; }

 private:
  bool canShoot() const;
  void StartShot();

  double nextShot_ = 0.0;
  int shots_ = 0;
};

}  // namespace eng::kit
