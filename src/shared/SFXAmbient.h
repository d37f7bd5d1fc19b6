// Night ambience: a wolf howl every 100 s and an owl every 140 s of game time.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class AudioSource;
}

class SFXAmbient : public eng::Component {
  ENG_COMPONENT(SFXAmbient)
 public:
  eng::Ref<eng::AudioSource> wolf, owl;

  void Update() override;

 private:
  void startEvery(eng::Ref<eng::AudioSource>& sound, const char* field, long long seconds, long long period);
  bool reportedMissing_ = false;
};
