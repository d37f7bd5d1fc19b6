// Sound sources: playing rules, one-shot records, and how playback follows time.
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/engine.h"
#include "platform/statics.h"

namespace eng {

namespace {
// Shared by all sources and raised only in PlayOneShot; sounds played at a point or flat don't
// count.
int gOneShots = 0;
[[maybe_unused]] const RunStatics::Id kReset = RunStatics::onReset([] { gOneShots = 0; });
}  // namespace

void AudioSource::OnEnable() {
  // Joins even when nothing starts by itself, so the source is already registered with the audio
  // module.
  joinMixer();
  if (playOnAwake && clip) Play();
}

// A switched-off source falls silent, as does one whose object is hidden.
void AudioSource::OnDisable() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  // Only the ringing sounds are dropped; the played_ history survives being switched off.
  ringing_.clear();
}

// Without a clip the source still counts as playing: music switches and their tests follow the
// playing state even where the scene carries no sound.
void AudioSource::Play() {
  // A disabled source or hidden object ignores the call. Otherwise playing again restarts the clip
  // from 0, even if it was paused.
  if (!canSound()) return;
  joinMixer();
  playing_ = true;
  paused_ = false;
  time_ = 0.0f;
  if (clip) {
    AudioSystem& audio = engine().module<AudioSystem>();
    audio.record(*clip, volume, audio.place(transform().position(), clip->name, spatialBlend), false, mute);
  }
}

// Ends the main clip only; one-shots already ringing run out by themselves in advance.
void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
}

void AudioSource::Pause() {
  // Only a playing source can be paused, so paused_ implies playing_, and UnPause can never start
  // a stopped source.
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipRef shot, float volumeScale) {
  if (!shot) {
    Debug::LogError("AudioSource: " + gameObject()->name() + " was given no clip to play once");
    return;
  }
  // Checked before the bookkeeping, so a shot refused here enters neither the history nor the
  // run's count.
  if (!canSound()) return;
  joinMixer();
  played_.push_back(shot->name);
  ++gOneShots;
  // Leaves playing_ and time_ alone, so shots overlap the main clip and each other.
  ringing_.push_back({shot, volumeScale, shot->length});
  AudioSystem& audio = engine().module<AudioSystem>();
  // The two volumes multiply: a source at 0.5 firing with a scale of 0.8 is recorded at 0.4.
  audio.record(*shot, volume * volumeScale, audio.place(transform().position(), shot->name, spatialBlend), true, mute);
}

bool AudioSource::isRinging(std::string_view clipName) const {
  return std::any_of(ringing_.begin(), ringing_.end(),
                     [&](const OneShot& s) { return s.clip && s.clip->name == clipName; });
}

void AudioSource::PlayClipAtPoint(const AudioClipRef& clip, const Vec3& position, float volume) {
  if (!clip) {
    Debug::LogError("AudioSource: no clip to play at a point");
    return;
  }
  AudioSystem& audio = Engine::current().module<AudioSystem>();
  audio.record(*clip, volume, audio.place(position, clip->name), true, false);
}

void AudioSource::PlayFlat(const AudioClipRef& clip, float volume) {
  if (!clip) {
    Debug::LogError("AudioSource: no clip to play");
    return;
  }
  Engine::current().module<AudioSystem>().record(*clip, volume, SoundPlacement{}, true, false);
}

void AudioSource::PlayOn(GameObject& owner, const AudioClipRef& clip, float volume) {
  // A source that can't sound is passed over, since its PlayOneShot would drop the shot silently;
  // the sound then plays at the object's position. PlayOneShot logs a missing clip itself, so the
  // check below serves only that fallback.
  if (AudioSource* own = owner.GetComponent<AudioSource>(); own && own->canSound()) {
    own->PlayOneShot(clip, volume);
    return;
  }
  if (!clip) {
    Debug::LogError("AudioSource: " + owner.name() + " was given no clip to play");
    return;
  }
  PlayClipAtPoint(clip, owner.transform().position(), volume);
}

void AudioSource::setTime(float seconds) {
  // NaN, infinity and negative times become 0. With a clip the time is also capped at its length:
  // 5 seconds into a 3 second clip gives 3.
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0.0f;
  time_ = clip ? std::min(seconds, clip->length) : seconds;
}

int AudioSource::oneShotCount() { return gOneShots; }

void AudioSource::advance(float seconds) {
  // At pitch 2, a frame of 0.1 seconds moves playback on by 0.2.
  const float step = seconds * rate();
  if (isPlaying()) {
    time_ += step;
    // The length test keeps std::fmod from dividing by zero; a clip of length 0 therefore never
    // ends here.
    if (clip && clip->length > 0 && time_ >= clip->length) {
      if (loop) {
        // Keeps the overshoot so loops don't drift: 2.3 in a clip of length 2 goes on at 0.3, even
        // if one step spans several rounds.
        time_ = std::fmod(time_, clip->length);
      } else {
        playing_ = false;
        time_ = 0.0f;
      }
    }
  }
  // Outside the isPlaying test, so one-shots ring out while the main clip is paused or stopped.
  // They follow the source's present pitch, not the pitch they were fired at.
  for (OneShot& shot : ringing_) shot.remaining -= step;
  std::erase_if(ringing_, [](const OneShot& s) { return s.remaining <= 0.0f; });
}

bool AudioSource::canSound() const { return enabled() && gameObject()->activeInHierarchy(); }

void AudioSource::joinMixer() {
  // joined_ is never cleared, so the source is added once, however often it is enabled or played.
  if (joined_) return;
  joined_ = true;
  engine().module<AudioSystem>().add(this);
}

// Pitch speeds the clip up or slows it; a reversed pitch plays the clip backwards at that speed,
// which takes as long.
float AudioSource::rate() const { return std::isfinite(pitch) ? std::fabs(pitch) : 1.0f; }

}  // namespace eng
