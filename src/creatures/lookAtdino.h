// The health bar of the creature under the crosshair, measured against the full hit points of the
// creature that carries this component.
#pragma once

#include "platform/component.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/object.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

class lookAtdino : public eng::Component {
  ENG_COMPONENT(lookAtdino)
 public:
  eng::Ref<eng::kit::DamageReceiver> _characterDamage;
  eng::Ref<eng::Image> health;  // the bar
  float divide = 0.0f;          // full hit points
  eng::Ref<eng::Camera> cam;
  float hitp = 0.0f;

  void Start() override;
  void Update() override;

 private:
  void showBarFor(eng::GameObject& prey);
  void hideBar();

  bool warned_ = false;
};
