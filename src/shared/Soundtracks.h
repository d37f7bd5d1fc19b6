// The music playlist: plays its clips one after another and wraps around. One playlist per
// scene; a second one removes its own object.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/singleton.h"

namespace eng {
class AudioSource;
}

class Soundtracks : public eng::Component {
  ENG_COMPONENT(Soundtracks)
 public:
  static eng::SingletonSlot<Soundtracks> _Instance;
  eng::Ref<eng::AudioSource> source;
  std::vector<eng::AudioClipRef> clips;
  int no = 0;

  // The playlist that owns the music, found in the scene when the field is empty or gone.
  static Soundtracks* Instance() { return _Instance.get(); }

  void Awake() override;
  void Update() override;

 private:
  bool readyForNextClip();
  void playNextClip();
  bool reportedProblem_ = false;
};
