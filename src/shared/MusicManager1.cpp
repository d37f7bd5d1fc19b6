// The switches are the texts "True" and "False"; any other text leaves everything as it is until
// the next start rewrites it to "True".
#include "shared/MusicManager1.h"

#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/statics.h"
#include "shared/Keys.h"

eng::Ref<MusicManager1> MusicManager1::Indity;

namespace {
const bool indityResets = (eng::RunStatics::onReset([] { MusicManager1::Indity.reset(); }), true);

// Anything but "False" counts as on, so a fresh or hand-edited store starts with sound.
void normaliseSwitch(eng::PreferenceStore& store, keys::Key key) {
  store.SetString(key, store.GetString(key) == keys::False ? keys::False : keys::True);
}
}  // namespace

const eng::OperationTable* MusicManager1::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<MusicManager1>({
      {"SoundOnOff", &MusicManager1::SoundOnOff},
      {"MusicOnOff", &MusicManager1::MusicOnOff},
  });
  return &table;
}

// Published at start, after every wake-up of its scene: a wallet waking beside it still sees the
// manager of the scene before (gone, so the pause is left alone) and this one takes over from its
// first frame.
void MusicManager1::Start() {
  (void)indityResets;
  Indity = this;
  if (auto* menuMusic = gameObject()->GetComponent<eng::AudioSource>())
    menuMusic->Play();
  else
    eng::Debug::LogError("MusicManager1: object " + gameObject()->name() + " has no audio source for the menu music");
  eng::PreferenceStore& store = engine().prefs();
  normaliseSwitch(store, keys::SoundOn);
  normaliseSwitch(store, keys::MusicOn);
  store.Save();
}

// Both lights follow their saved switches, whatever set them.
void MusicManager1::Update() {
  const std::string music = engine().prefs().GetString(keys::MusicOn);
  if (music == keys::True) showMusicOn(true);
  else if (music == keys::False) showMusicOn(false);
  std::string sound = engine().prefs().GetString(keys::SoundOn);
  if (sound == keys::True) {
    showSoundOn(true);
    eng::AudioListener::setPause(false);
  } else if (sound == keys::False) {
    showSoundOn(false);
    eng::AudioListener::setPause(true);
  }
}

void MusicManager1::SoundOnOff() {
  eng::PreferenceStore& store = engine().prefs();
  std::string sound = store.GetString(keys::SoundOn);
  if (sound == keys::True) {
    showSoundOn(false);
    store.SetString(keys::SoundOn, keys::False);
    eng::AudioListener::setPause(true);
  } else if (sound == keys::False) {
    showSoundOn(true);
    store.SetString(keys::SoundOn, keys::True);
    eng::AudioListener::setPause(false);
  } else {
    return;
  }
  store.Save();
}

// No music starts or stops here: the level managers read the switch when a level starts.
void MusicManager1::MusicOnOff() {
  eng::PreferenceStore& store = engine().prefs();
  std::string music = store.GetString(keys::MusicOn);
  if (music == keys::True) {
    showMusicOn(false);
    store.SetString(keys::MusicOn, keys::False);
  } else if (music == keys::False) {
    showMusicOn(true);
    store.SetString(keys::MusicOn, keys::True);
  } else {
    return;
  }
  store.Save();
}

void MusicManager1::showSoundOn(bool on) {
  setActive(SoundOn, "SoundOn", on);
  setActive(SoundOff, "SoundOff", !on);
}

void MusicManager1::showMusicOn(bool on) {
  setActive(MusicOn, "MusicOn", on);
  setActive(MusicOff, "MusicOff", !on);
}

void MusicManager1::setActive(const eng::Ref<eng::GameObject>& indicator, const char* field, bool active) {
  if (indicator) {
    indicator->SetActive(active);
    return;
  }
  // The switch still works without its indicator; say so once rather than every frame.
  if (reportedMissing_.insert(field).second) eng::Debug::LogError(std::string("MusicManager1: indicator ") + field + " is missing");
}
