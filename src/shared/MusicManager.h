// The publisher template's one-key volume switch: "music" 1 plays at full volume, 0 silences all
// audio, each with its indicator object.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"

class MusicManager : public eng::Component {
  ENG_COMPONENT(MusicManager)
  ENG_OPERATIONS
 public:
  eng::Ref<eng::GameObject> music_on, music_off;

  void Awake() override;
  void Update() override;

  void setMusic(int num);

 private:
  void showOn(bool on);
  bool reportedMissing_ = false;
};
