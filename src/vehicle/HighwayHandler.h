// The near-miss data of a highway scene: the traffic layer and the sounds a near miss would play.
// Nothing reads them yet; the scene sets them for the vehicles' own components.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/layers.h"
#include "platform/resources.h"
#include "platform/singleton.h"

namespace eng {
class AudioSource;
}

class HighwayHandler : public eng::Component {
  ENG_COMPONENT(HighwayHandler)
 public:
  static inline eng::SingletonSlot<HighwayHandler> _Instance;
  static HighwayHandler* Instance() { return _Instance.get(); }

  eng::LayerMask trafficCarsLayer = 0;
  eng::Ref<eng::AudioSource> nearMissAudio;
  std::vector<eng::AudioClipRef> nearMissClips;
};
