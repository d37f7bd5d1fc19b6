// The bar over a creature: shown once a weapon has hurt it, as long as it lives, filled with the
// share of the hits it can still take (a dinosaur takes three, a deer two).
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/Image.h"

class CreatureHealthBar : public eng::Component {
  ENG_COMPONENT(CreatureHealthBar)
 public:
  eng::Ref<eng::GameObject> creature;  // carries DinoAi or DeerAi; the parent's parent when not set
  eng::Ref<eng::Image> backing;        // the bar's dark ground, shown with it
  eng::Ref<eng::Image> fill;

  void Start() override;
  void LateUpdate() override;

 private:
  void show(bool on, float share);

  bool warned_ = false;
};
