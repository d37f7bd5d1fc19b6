// A radial range indicator: its ring is scaled to the range and its picture is slid to show the
// covered angle.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class SkinnedMeshRenderer;
}

class RadialAngler : public eng::Component {
  ENG_COMPONENT(RadialAngler)
 public:
  float angle = 360.0f;  // degrees covered
  float oldAngle = 360.0f;
  float range = 1.0f;  // metres
  float oldRange = 1.0f;
  eng::Ref<eng::GameObject> diameter;
  eng::Ref<eng::SkinnedMeshRenderer> helper;

  void Start() override;
  void Update() override;

 private:
  void scaleRing();
};
