// Marks a camera that draws the lens flares of the lights it sees. Switched off (as a component)
// when the player turns lens flares off in the graphics options.
#pragma once

#include "platform/component.h"

namespace eng {

class LensFlareLayer : public Component {
  ENG_COMPONENT(LensFlareLayer)
};

}  // namespace eng
