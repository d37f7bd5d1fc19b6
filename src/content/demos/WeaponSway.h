// The weapon models' motion in the previews: the clips carry no poses of their own, so this moves
// the model by what plays (recoil on shots, a swing aside while running, a tilt while reloading)
// and keeps the stances the clips end in (aimed in, holstered) until their opposite clip plays.
#pragma once

#include "platform/component.h"
#include "platform/transform.h"

namespace artdemos {

class WeaponSway : public eng::Component {
  ENG_COMPONENT(WeaponSway)

 public:
  float follow = 12.0f;  // how quickly the model settles into its pose, per second

  void Start() override;
  void LateUpdate() override;

 private:
  eng::Vec3 restPosition_{0.0f};
  eng::Vec3 restAngles_{0.0f};
  eng::Vec3 offset_{0.0f};
  eng::Vec3 angles_{0.0f};
  bool aimed_ = false;
  bool holstered_ = false;
};

}  // namespace artdemos
