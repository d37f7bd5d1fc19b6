// A clip starts on the first frame the source is found idle, so the next one follows the frame
// after the previous one ended.
#include "shared/Soundtracks.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine.h"
#include "platform/log.h"

// Awake decides which playlist holds the shared slot, and a latecomer destroys its own object.
// After that Update polls the source each frame and starts a clip whenever it is idle.
eng::SingletonSlot<Soundtracks> Soundtracks::_Instance;

void Soundtracks::Awake() {
  source = gameObject()->GetComponent<eng::AudioSource>();
  Soundtracks* owner = _Instance.peek();
  if (owner && owner != this) {
    engine().Destroy(gameObject());
    return;
  }
  _Instance.set(this);
}

void Soundtracks::Update() {
  if (!readyForNextClip()) return;
  playNextClip();
}

bool Soundtracks::readyForNextClip() {
  if (!source) {
    if (!reportedProblem_) eng::Debug::LogError("Soundtracks: object " + gameObject()->name() + " has no audio source");
    reportedProblem_ = true;
    return false;
  }
  // Without the active test, an idle source that is switched off would advance no on every frame.
  if (source->isPlaying() || !source->isActiveAndEnabled()) return false;
  // Must come before playNextClip, whose reset to 0 would still index outside an empty list.
  if (clips.empty()) {
    if (!reportedProblem_) eng::Debug::LogError("Soundtracks: the playlist has no clips");
    reportedProblem_ = true;
    return false;
  }
  return true;
}

void Soundtracks::playNextClip() {
  if (no < 0 || no >= static_cast<int>(clips.size())) {
    eng::Debug::LogError("Soundtracks: clip index " + std::to_string(no) + " is outside the playlist, starting again from the first clip");
    no = 0;
  }
  source->clip = clips[static_cast<std::size_t>(no)];
  source->Play();
  // From here no names the next clip: with three clips it runs 0, 1, 2, 0.
  ++no;
  if (no >= static_cast<int>(clips.size())) no = 0;
}
