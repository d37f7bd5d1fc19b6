// A mode's "Unlock by Video" control: it asks the publisher bridge for a rewarded video, unlocks
// the mode only once the video was watched, and then hides, as it does whenever its mode is owned.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class LevelHandler;

class VideoUnlock : public eng::Component {
  ENG_COMPONENT(VideoUnlock)
  ENG_OPERATIONS
 public:
  eng::Ref<LevelHandler> modes;
  int modeIndex = 0;

  void Start() override;

  void Watch();

 private:
  bool modeOwned() const;
  void unlock();
};
