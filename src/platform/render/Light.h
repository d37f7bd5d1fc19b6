// A light of the scene: the sun, a headlight, a siren lamp. Switched on and off as a component; its
// flare is the picture a lens-flare camera draws around it.
#pragma once

#include "platform/component.h"
#include "platform/resources.h"
#include "platform/transform.h"

namespace eng {

enum class LightType { Spot, Directional, Point };

class Light : public Component {
  ENG_COMPONENT(Light)

 public:
  LightType type = LightType::Point;
  float intensity = 1.0f;
  Vec4 color{1.0f};
  float range = 10.0f;      // metres, point and spot lights
  float spotAngle = 30.0f;  // degrees
  bool castShadows = false;
  PictureRef flare;  // none: no flare

  bool hasFlare() const { return flare != nullptr; }
};

}  // namespace eng
