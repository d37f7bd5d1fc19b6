// The sound and music switches with their on/off indicators, and the menu music. The sound switch
// is applied at once through the global audio pause; the music switch is only stored here, the
// level managers apply it when a level starts.
#pragma once

#include <set>
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"

class MusicManager1 : public eng::Component {
  ENG_COMPONENT(MusicManager1)
  ENG_OPERATIONS
 public:
  // The sound manager that started last; later scenes read its indicators. Never cleared, so it
  // may name an ended scene's manager, which then reads as absent.
  static eng::Ref<MusicManager1> Indity;
  eng::Ref<eng::GameObject> SoundOn, SoundOff;
  eng::Ref<eng::GameObject> MusicOn, MusicOff;

  void Start() override;
  void Update() override;

  void SoundOnOff();
  void MusicOnOff();

 private:
  void showSoundOn(bool on);
  void showMusicOn(bool on);
  void setActive(const eng::Ref<eng::GameObject>& indicator, const char* field, bool active);
  std::set<std::string> reportedMissing_;  // the indicators already said to be missing
};
