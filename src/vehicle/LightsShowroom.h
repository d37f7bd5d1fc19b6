// The showroom's lighting: the glowing strips and the lamps under them drift toward a new random
// colour every 3 seconds.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/render/Material.h"

namespace eng {
class Light;
}

class LightsShowroom : public eng::Component {
  ENG_COMPONENT(LightsShowroom)
  ENG_OPERATIONS
 public:
  eng::MaterialRef illuminMaterial;
  eng::Ref<eng::GameObject> lightsMain;
  std::vector<eng::Ref<eng::Light>> parentLights;
  float red = 0.0f, green = 0.0f, blue = 0.0f;  // the colour being approached

  void Start() override;
  void Update() override;

  void ChangeColors();
};
